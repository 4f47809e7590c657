#pragma once
#include "dbconnectioninfo.h"
#include "dialect.h"
#include "query.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QSqlQuery>
#include <memory>
#include <unordered_map>

struct TSQLServerProperties
{
    QString MachineName = QStringLiteral("UNKNOWN");
    QString InstanceName = QStringLiteral("UNKNOWN");
    QString ProductVersion = QStringLiteral("UNKNOWN");
    int ProductVersionMajor = 9;
    QString ProductLevel = QStringLiteral("UNKNOWN");
    QString Edition = QStringLiteral("UNKNOWN");
    int CPUCount = 0;
    int HyperthreadRatio = 0;
    int PhyCPUCount = 0;
    int PhyMemMB = 0;
    QString AsString;
};

// One entry of a drop-down or check list filled by the list loaders.
struct TListeOgesi
{
    QString Text;
    QVariant Value;
    int Tag = -1;
    bool Checked = false;
};

enum class TListeIlkOge { Yok, Secilmemis, Tamami };

// The condition on a key column: "REF = 0" followed by the key's digits, so that an empty key still
// matches no row ("REF = 0"); a negative key reads as its negative value.
QString AnahtarKosulu(qint64 ref, const QString &column = QStringLiteral("REF"));
// The same for a key held in a variant; a null key gives the "no row" condition.
QString AnahtarKosulu(const QVariant &ref, const QString &column = QStringLiteral("REF"));
// Every column of the rows of a table that meet a condition: "select * from <table> where <condition>".
QString KosulSorgusu(const QString &table, const QString &condition);
// Every column of the one row of a table with that key: "select * from <table> where <key condition>".
QString AnahtarSorgusu(const QString &table, const QVariant &ref, const QString &column = QStringLiteral("REF"));

// The generic data module: the application connection and the data operations every screen uses.
class TQonDM
{
public:
    TQonDM();
    virtual ~TQonDM();
    TQonDM(const TQonDM &) = delete;
    TQonDM &operator=(const TQonDM &) = delete;

    // --- connection
    void Connect(const DBConnectionInfo &info);
    void Disconnect();
    bool Connected() const;
    QSqlDatabase &AppConnection() { return m_db; }
    const Dialect &dialect() const { return *m_dialect; }
    const DBConnectionInfo &ConnectionInfo() const { return m_info; }
    QString DB_DBServerType;
    QString KeyFieldName = QStringLiteral("REF");
    quint8 TransactionCount = 0;

    // --- schema
    bool SchemaExists();          // the database already has the application tables
    QStringList CreateSchema();   // every object, all or nothing; returns the statements run
    void RunPostUpgradeStatements();

    // --- queries
    std::unique_ptr<TQuery> CreateQuery(const TTable &table, const QString &condition = QString(),
                                        const QString &order = QString());
    QString QueryEsitle(const TTable &source, TQuery &target);
    QString QueryEsitle(const TQuery &source, TQuery &target);
    // The rows of a condition about to be rewritten, locked until the transaction ends (PostgreSQL;
    // SQLite's write transaction holds the whole file). Call inside a transaction.
    std::unique_ptr<TQuery> KilitliSorgu(const TTable &table, const QString &condition);
    std::unique_ptr<TQuery> CreateQueryWithSQL(const TTable &source, const QString &sql);
    std::unique_ptr<TQuery> OpenSQL(const QString &sql); // a plain read-only query
    int RunSQL(const QString &sql);
    int RunSQL(const QString &sql, const QVariantMap &params);
    QVariant ScalarSQL(const QString &sql); // first column of the first row, null when no row
    // The same over a statement kept prepared, with `degerler` bound to its "?" in order.
    QVariant ScalarSQL(const QString &sql, const QVariantList &degerler);
    // A prepared statement kept for reuse by its text (inserts, updates and deletes of the queries).
    QSqlQuery &PreparedQuery(const QString &sql);
    void ClearPreparedQueries() { m_prepared.clear(); }
    int RecordCountBySql(const QString &table, const QString &condition);
    int RecordCountBySql(const TTable &table, const QString &condition) { return RecordCountBySql(table.TableName, condition); }
    int GetREF(const QString &table, const QString &keyField = QStringLiteral("REF"),
               const QString &condition = QString());
    int GetREF(const TTable &table, const QString &keyField = QStringLiteral("REF"),
               const QString &condition = QString()) { return GetREF(table.TableName, keyField, condition); }

    // --- nested transactions (save points below the first level)
    void StartTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    // Between the transactions of a long batch: where one writer holds the whole database, pauses
    // briefly now and then so that a writer waiting on another connection (a clerk's save) gets in.
    void YazmaSirasiVer();
    // Inside a save point (level 2 or deeper): the writes since it stay as part of the transaction,
    // and a new save point of the same level begins, for the next step of a batch. One round trip
    // where the server takes several statements at once.
    void KayitNoktasiYenile();

    // --- record operations
    QVariant KayitEkle(const TTable &table, const QStringList &fields, const QVariantList &values);
    int KayitGuncelle(const TTable &table, const QString &condition, const QVariantList &values,
                      const QStringList &fields);
    int KayitGuncelle2(const TTable &table, const QString &condition, const QVariantList &values,
                       const QStringList &fields);
    int KayitSil(const TTable &table, const QString &condition);
    static void KayitKopyala(const TQuery &source, TQuery &target, const QStringList &excluded = {});
    static QString FieldDegerList(const TQuery &ds, const QStringList &excluded = {});
    QString KayitDegisiklikList(const QString &table, const TQuery &ds, const QStringList &excluded = {});

    // --- server and catalogue
    QDateTime ServerNow();
    QDate ServerDate() { return ServerNow().date(); }
    bool DBExists(const QString &name);
    // The databases of a PostgreSQL server, over a connection to any of them.
    void CreateDatabase(const QString &name);
    void DropDatabase(const QString &name); // nothing when there is none of that name
    QStringList DatabaseNames();            // templates left out, by name
    bool TableExists(const QString &name);
    bool FieldExists(const QString &table, const QString &column);
    TSQLServerProperties GetSQLServerProperties();
    std::unique_ptr<TQuery> TabloDurumlari(); // table, rows, data space, index space; largest first

    // --- SQL text helpers
    QString QuotedSQLDate(const QDate &d) const { return m_dialect->quotedDate(d); }
    QString QuotedSQLDateTime(const QDateTime &dt) const { return m_dialect->quotedDateTime(dt); }
    QString QuotedSearchStr(const QString &text) const { return m_dialect->quotedSearchStr(text); }
    QString SearchExpr(const QString &expr) const { return m_dialect->searchExpr(expr); }
    static QString QuotedStr(const QString &s) { return Dialect::quoted(s); }
    static QString IntListToComma(const QList<int> &list);

    // --- list loaders
    static QString ListeSQL(const QString &table, const QString &condition, const QString &order,
                            const QString &keyField, const QString &valueField, const QString &textField);
    QList<TListeOgesi> ListeYukle(const QString &table, const QString &condition, const QString &order,
                                  const QString &keyField, const QString &valueField, const QString &textField,
                                  TListeIlkOge first = TListeIlkOge::Yok);
    static QList<TListeOgesi> ListeYukle(const QStringList &texts, TListeIlkOge first = TListeIlkOge::Yok);

    // --- temporary work tables
    QString CreateTable(const TQuery &ds, const QString &name = QString());
    QString CreateTable(const QList<schema::Column> &columns, const QString &name = QString());
    void EmptyTable(const QString &name);
    void DeleteTable(const QString &name);

    TTable *Param;
    TTable *RptDsgn;
    TTable *Registry;

protected:
    // Audit entries of KayitGuncelle and KayitSil; written by the application data module.
    virtual void KayitGuncellemeLogu(const QString &table, const QVariant &key, const QString &changes,
                                     const QDateTime &start) {}
    virtual void KayitSilmeLogu(const QString &table, const QVariant &key, const QString &values) {}
    // Called after every opening of the connection.
    virtual void AfterConnect() {}

    std::vector<std::unique_ptr<TTable>> m_tables;
    TTable *addTable(const QString &name, const QString &tableName);

private:
    void exec(const QString &sql);
    QSqlDatabase m_db;
    QString m_connectionName;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_prepared;
    std::unique_ptr<Dialect> m_dialect;
    DBConnectionInfo m_info;
    QElapsedTimer m_sonSiraVerme;
};

// The change lines of a row's audit entry: one line "Veri Alanı: ..." per column whose shown text
// differs between its old and new value (both lists in the order of `fields`); the columns of
// `excluded` are left out, a blob is named without its content, a secret column without its values.
QString DegisiklikSatirlari(const QList<TField> &fields, const QVector<QVariant> &oldValues,
                            const QVector<QVariant> &newValues, const QStringList &excluded = {});

// Raises the database's own error text; a broken constraint as a TKisitHatasi in Turkish.
[[noreturn]] void ThrowSqlError(const class QSqlError &e, const QString &sql = QString());

// Rolls a transaction level back unless it was committed.
class TTransactionGuard
{
public:
    explicit TTransactionGuard(TQonDM &dm) : m_dm(dm) { m_dm.StartTransaction(); }
    ~TTransactionGuard()
    {
        if (m_done)
            return;
        try {
            m_dm.RollbackTransaction();
        } catch (...) {
            // the error that brought us here is the one the caller sees
        }
    }
    void Commit()
    {
        m_dm.CommitTransaction();
        m_done = true;
    }

private:
    TQonDM &m_dm;
    bool m_done = false;
};
