/*
 * Serves as the central data module. It owns one named Qt SQL connection to SQLite or PostgreSQL
 * and a Dialect that supplies the SQL text differing between the two. Statements go through exec,
 * RunSQL, ScalarSQL or cached prepared queries. Every failure passes through ThrowSqlError, which
 * turns it into a constraint or database exception with Turkish text. Transactions nest by a
 * counter: depth 1 is the real transaction, and deeper levels are save points named TRANS<depth>,
 * so each Start must be matched by one Commit or Rollback in reverse order. Record operations
 * write audit text built from field values and compare stored and edited rows, and the
 * prepared-query cache is cleared whenever the structure or the connection changes.
 */
#include "qondm.h"
#include "catalogreader.h"
#include "kisithatasi.h"
#include "sunucuhatasi.h"

#include "core/privatefile.h"
#include "core/turkishcase.h"
#include "core/verror.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QThread>

#include <chrono>
#include <thread>

namespace {
// One counter shared by the whole process gives each data module its own connection name:
// "vemo-0", "vemo-1" and so on.
QAtomicInt connectionCounter;
}

void ThrowSqlError(const QSqlError &e, const QString &sql)
{
    // Constraint violations are decoded first and thrown as their own type; every other error
    // becomes TVeritabaniHatasi.
    if (std::optional<TKisitHatasi> k = TKisitHatasi::Coz(e, sql))
        throw *k;
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Veritabanı hatası.");
    const QString motorMetni = text;
    // The Turkish text replaces the message only when the code is known; the engine's wording is
    // still passed on as the third argument.
    if (const QString turkce = SunucuHatasiTurkce(e.nativeErrorCode(), text); !turkce.isEmpty())
        text = turkce;
    throw TVeritabaniHatasi(text, e.nativeErrorCode(), motorMetni);
}

TQonDM::TQonDM()
{
    m_connectionName = QStringLiteral("vemo-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    // A dialect exists before any Connect, so code reaching m_dialect before a connection still
    // has one.
    m_dialect = Dialect::create(QStringLiteral("SQLITE"));
    DB_DBServerType = m_dialect->serverType();
    // The module owns these tables through m_tables; the returned pointers stay valid for its
    // whole life.
    Param = addTable(QStringLiteral("Param"), QStringLiteral("TBL_PARAM"));
    RptDsgn = addTable(QStringLiteral("RptDsgn"), QStringLiteral("TBL_RPTDSGN"));
    Registry = addTable(QStringLiteral("Registry"), QStringLiteral("TBL_REGISTRY"));
}

TQonDM::~TQonDM()
{
    Disconnect();
}

TTable *TQonDM::addTable(const QString &name, const QString &tableName)
{
    m_tables.push_back(std::make_unique<TTable>(this, name, tableName));
    return m_tables.back().get();
}

void TQonDM::Connect(const DBConnectionInfo &info)
{
    // The previous connection is dropped first, because a second addDatabase under the same name
    // would replace a connection that is still registered.
    Disconnect();
    m_dialect = Dialect::create(info.ServerType);
    DB_DBServerType = m_dialect->serverType();
    m_info = info;
    m_db = QSqlDatabase::addDatabase(m_dialect->qtDriver(), m_connectionName);
    // addDatabase returns an invalid handle when the driver cannot be loaded.
    if (!m_db.isValid())
        throw VemoError(QStringLiteral("%1 veritabanı sürücüsü yüklenemedi.").arg(m_dialect->qtDriver()));
    if (DB_DBServerType == u"SQLITE") {
        // SQLite would create a missing file open to every account; its -wal and -shm take the file's mode.
        if (!info.Database.isEmpty() && info.Database != u":memory:" && QFileInfo(info.Database).absoluteDir().exists())
            CreatePrivateFile(info.Database);
        m_db.setDatabaseName(info.Database);
    } else {
        QString host = info.Host;
        int port = info.Port;
        // A port inside the host overrides info.Port: "db:5433" gives host "db" and port 5433.
        // With "db:x", toInt gives 0, so neither port is set.
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            port = host.mid(colon + 1).toInt();
            host = host.left(colon);
        }
        m_db.setHostName(host.isEmpty() ? QStringLiteral("localhost") : host);
        if (port > 0)
            m_db.setPort(port);
        m_db.setDatabaseName(info.Database);
        // With AuthType 0 no user or password is set at all.
        if (info.AuthType != 0) {
            m_db.setUserName(info.User);
            m_db.setPassword(info.Password);
        }
        // A timeout of 0 or below is raised to 1 second.
        m_db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(std::max(1, info.ConnectTimeoutSec)));
    }
    if (!m_db.open()) {
        // The error is copied before Disconnect, because Disconnect removes the connection along
        // with its lastError.
        const QSqlError e = m_db.lastError();
        Disconnect();
        ThrowSqlError(e);
    }
    TransactionCount = 0;
    try {
        m_dialect->prepareConnection(m_db);
        AfterConnect();
    } catch (...) {
        Disconnect();
        throw;
    }
}

void TQonDM::Disconnect()
{
    // The prepared queries are bound to this connection, so they are destroyed before it is
    // removed.
    m_prepared.clear();
    if (m_db.isValid()) {
        m_db.close();
        // The handle is reset so that removeDatabase finds no copy still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    TransactionCount = 0;
}

bool TQonDM::Connected() const
{
    return m_db.isValid() && m_db.isOpen();
}

QSqlQuery &TQonDM::PreparedQuery(const QString &sql)
{
    // The cache is keyed by the exact SQL text. The returned reference stays valid only until the
    // cache is next cleared.
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end())
        return *it->second;
    // At 200 entries the whole cache is dropped instead of one entry, which also invalidates
    // references taken earlier.
    if (m_prepared.size() >= 200)
        m_prepared.clear();
    auto q = std::make_unique<QSqlQuery>(m_db);
    // A statement that fails to prepare throws and is never cached.
    if (!q->prepare(sql))
        ThrowSqlError(q->lastError(), sql);
    return *m_prepared.emplace(sql, std::move(q)).first->second;
}

void TQonDM::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        ThrowSqlError(q.lastError(), sql);
}

// ---------------------------------------------------------------- schema

bool TQonDM::SchemaExists()
{
    // The presence of TBL_PERSONEL alone is taken to mean that the schema exists.
    return TableExists(QStringLiteral("TBL_PERSONEL"));
}

QStringList TQonDM::CreateSchema()
{
    // The statements are built before the transaction starts, run in order inside it, and returned
    // so the caller can show what was run.
    const QStringList statements = m_dialect->schemaStatements(schema::definition(), true);
    m_prepared.clear();
    TTransactionGuard tr(*this);
    for (const QString &s : statements)
        exec(s);
    tr.Commit();
    return statements;
}

void TQonDM::RunPostUpgradeStatements()
{
    const schema::Schema &def = schema::definition();
    const schema::PostUpgrade &p = schema::postUpgradeStatements();
    // The catalogue is read once, so columns already present are skipped and a second run adds
    // nothing twice.
    const CatalogReader catalog(*this);
    m_prepared.clear();
    for (const schema::ColumnAddition &a : p.columnAdditions) {
        if (catalog.hasColumn(a.table, a.column))
            continue;
        const schema::Table *t = def.table(a.table);
        const schema::Column *c = t ? t->column(a.column) : nullptr;
        // A column missing from the definition stops the run; additions committed before it stay
        // in place.
        if (!c)
            throw VemoError(QStringLiteral("%1.%2 veri alanı tanımlı değil.").arg(a.table, a.column));
        // Each on its own: a failing addition leaves the ones before it in place.
        TTransactionGuard tr(*this);
        exec(m_dialect->addColumnStatement(def, *t, *c));
        tr.Commit();
    }
    // Each data fix runs in its own transaction, and all of them run on every call.
    for (const QString &s : p.dataFixes) {
        TTransactionGuard tr(*this);
        exec(s);
        tr.Commit();
    }
}

QString AnahtarKosulu(qint64 ref, const QString &column)
{
    // The leading 0 keeps the text a number expression for every key: 5 gives "REF = 05", and -1
    // gives "REF = 0-1", which is -1.
    return column + QStringLiteral(" = 0") + QString::number(ref);
}

QString AnahtarKosulu(const QVariant &ref, const QString &column)
{
    // A null key gives "column = 0".
    return ref.isNull() ? column + QStringLiteral(" = 0") : AnahtarKosulu(ref.toLongLong(), column);
}

QString KosulSorgusu(const QString &table, const QString &condition)
{
    return QStringLiteral("select * from ") + table + QStringLiteral(" where ") + condition;
}

QString AnahtarSorgusu(const QString &table, const QVariant &ref, const QString &column)
{
    return KosulSorgusu(table, AnahtarKosulu(ref, column));
}

// ---------------------------------------------------------------- queries

QString TQonDM::QueryEsitle(const TTable &source, TQuery &target)
{
    // SQL and TableName are filled only when empty, so a target whose SQL was already set keeps
    // it.
    target.DM = this;
    target.Events = source.Events;
    if (target.SQL.isEmpty())
        target.SQL = QStringLiteral("select * from ") + source.TableName;
    if (target.TableName.isEmpty())
        target.TableName = source.TableName;
    return source.TableName;
}

QString TQonDM::QueryEsitle(const TQuery &source, TQuery &target)
{
    target.DM = this;
    target.Events = source.Events;
    if (target.SQL.isEmpty())
        target.SQL = source.SQL;
    if (target.TableName.isEmpty())
        target.TableName = source.TableName;
    return source.Name;
}

std::unique_ptr<TQuery> TQonDM::CreateQuery(const TTable &table, const QString &condition, const QString &order)
{
    auto q = std::make_unique<TQuery>(this);
    QueryEsitle(table, *q);
    // The text has the form "select * from T\nwhere c\norder by o", with empty pieces left out,
    // and the query is opened at once.
    QString sql = QStringLiteral("select * from ") + table.TableName;
    if (!condition.isEmpty())
        sql += QStringLiteral("\nwhere ") + condition;
    if (!order.isEmpty())
        sql += QStringLiteral("\norder by ") + order;
    q->SQL = sql;
    q->Open();
    return q;
}

std::unique_ptr<TQuery> TQonDM::KilitliSorgu(const TTable &table, const QString &condition)
{
    // The dialect's lock clause is appended, " FOR UPDATE" on PostgreSQL, so the lock holds only
    // as long as the caller's transaction.
    const QString sql = condition.isEmpty() ? QStringLiteral("select * from ") + table.TableName
                                            : KosulSorgusu(table.TableName, condition);
    return CreateQueryWithSQL(table, sql + m_dialect->rowLockClause());
}

std::unique_ptr<TQuery> TQonDM::CreateQueryWithSQL(const TTable &source, const QString &sql)
{
    auto q = std::make_unique<TQuery>(this);
    // SQL is set before QueryEsitle runs, so QueryEsitle does not overwrite it with "select *
    // from".
    q->SQL = sql;
    QueryEsitle(source, *q);
    q->Open();
    return q;
}

std::unique_ptr<TQuery> TQonDM::OpenSQL(const QString &sql)
{
    auto q = std::make_unique<TQuery>(this);
    q->SQL = sql;
    q->Open();
    return q;
}

namespace {
bool isDdl(const QString &sql)
{
    // Only the first eight characters after trimming are checked, so "  drop table x" counts as
    // DDL.
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER"))
           || head.startsWith(QLatin1String("DROP"));
}
} // namespace

int TQonDM::RunSQL(const QString &sql)
{
    if (isDdl(sql))
        m_prepared.clear(); // statements prepared against the old structure may no longer fit
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        ThrowSqlError(q.lastError(), sql);
    return q.numRowsAffected();
}

int TQonDM::RunSQL(const QString &sql, const QVariantMap &params)
{
    QSqlQuery q(m_db);
    if (!q.prepare(sql))
        ThrowSqlError(q.lastError(), sql);
    // Map keys are bound with a colon in front: the key "AD" binds ":AD".
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        ThrowSqlError(q.lastError(), sql);
    return q.numRowsAffected();
}

QVariant TQonDM::ScalarSQL(const QString &sql)
{
    QSqlQuery q(m_db);
    // Forward-only mode is enough because only the first row is read.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        ThrowSqlError(q.lastError(), sql);
    // A query that returns no row gives an invalid QVariant.
    return q.next() ? q.value(0) : QVariant();
}

QVariant TQonDM::ScalarSQL(const QString &sql, const QVariantList &degerler)
{
    // The values are bound by position, 0 to n-1, on the cached query.
    QSqlQuery &q = PreparedQuery(sql);
    for (int i = 0; i < degerler.size(); ++i)
        q.bindValue(i, degerler[i]);
    if (!q.exec())
        ThrowSqlError(q.lastError(), sql);
    const QVariant v = q.next() ? q.value(0) : QVariant();
    // finish releases the result of the cached query, so it can run again without an open result
    // left from this call.
    q.finish();
    return v;
}

int TQonDM::RecordCountBySql(const QString &table, const QString &condition)
{
    QString sql = QStringLiteral("Select Count(*) as KayitSayisi from ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral("\nwhere ") + condition;
    return ScalarSQL(sql).toInt();
}

int TQonDM::GetREF(const QString &table, const QString &keyField, const QString &condition)
{
    QString sql = QStringLiteral("SELECT MAX(") + keyField + QStringLiteral(") AS ") + keyField
                  + QStringLiteral(" FROM ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    const QVariant v = ScalarSQL(sql);
    // MAX over an empty table is null, which gives 1; a maximum of 41 gives 42.
    return v.isNull() ? 1 : v.toInt() + 1;
}

// ---------------------------------------------------------------- transactions

void TQonDM::StartTransaction()
{
    // The counter is raised first, so the save point at depth 2 is named TRANS2. On any failure
    // the counter is lowered again to match the database.
    ++TransactionCount;
    if (TransactionCount == 1) {
        // A dialect that has its own begin statement uses it; otherwise the driver's transaction
        // call starts the transaction.
        const QString begin = m_dialect->beginWriteSql();
        if (!begin.isEmpty()) {
            try {
                exec(begin);
            } catch (...) {
                --TransactionCount;
                throw;
            }
        } else if (!m_db.transaction()) {
            --TransactionCount;
            ThrowSqlError(m_db.lastError());
        }
    } else {
        try {
            exec(QStringLiteral("SAVEPOINT TRANS%1").arg(TransactionCount));
        } catch (...) {
            --TransactionCount;
            throw;
        }
    }
}

void TQonDM::CommitTransaction()
{
    if (TransactionCount == 0)
        return;
    // level is the depth before lowering: at depth 3, save point TRANS3 is released and the depth
    // becomes 2.
    const quint8 level = TransactionCount--;
    if (level > 1) {
        // A finished step lets go of its save point; PostgreSQL keeps every open one in shared memory
        // until the outer commit otherwise.
        try {
            exec(QStringLiteral("RELEASE SAVEPOINT TRANS%1").arg(level));
        } catch (...) {
            ++TransactionCount;
            throw;
        }
        return;
    }
    // When the final commit fails, the transaction is rolled back before the error is thrown; the
    // counter is already 0.
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_db.rollback();
        ThrowSqlError(e);
    }
}

void TQonDM::YazmaSirasiVer()
{
    // A waiting connection tries again every millisecond; a batch of short transactions holds the
    // lock for at most this long before leaving it a moment.
    constexpr qint64 kEnUzunTutma = 50; // ms
    // This acts only outside transactions and only for dialects with a single writer.
    if (TransactionCount > 0 || !m_dialect->singleWriter())
        return;
    // The first call only starts the timer. With calls at 0, 20 and 60 ms, the second returns at
    // once, and the third pauses 2 ms and restarts the timer.
    if (m_sonSiraVerme.isValid() && m_sonSiraVerme.elapsed() < kEnUzunTutma)
        return;
    if (m_sonSiraVerme.isValid())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    m_sonSiraVerme.start();
}

void TQonDM::KayitNoktasiYenile()
{
    // Depth 1 is the real transaction and has no save point to renew.
    if (TransactionCount < 2)
        throw VemoError(QStringLiteral("Yenilenecek kayıt noktası yok."));
    const QString release = QStringLiteral("RELEASE SAVEPOINT TRANS%1").arg(TransactionCount);
    const QString savepoint = QStringLiteral("SAVEPOINT TRANS%1").arg(TransactionCount);
    // When the dialect accepts several statements, release and recreation take one round trip.
    if (m_dialect->severalStatementsAtOnce()) {
        exec(release + QStringLiteral("; ") + savepoint);
        return;
    }
    exec(release);
    try {
        exec(savepoint);
    } catch (...) {
        // The save point is gone at this point, so the depth is lowered to keep later release and
        // rollback names matching.
        --TransactionCount; // released, not opened again
        throw;
    }
}

void TQonDM::RollbackTransaction()
{
    if (TransactionCount == 0)
        return;
    const quint8 level = TransactionCount--;
    // Depth 1 rolls back the real transaction.
    if (level == 1)
        m_db.rollback();
    else
    {
        // After rolling back to the save point it is released too, so its name is free for the
        // next Start at this depth.
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT TRANS%1").arg(level));
        exec(QStringLiteral("RELEASE SAVEPOINT TRANS%1").arg(level));
    }
}

// ---------------------------------------------------------------- record operations

QVariant TQonDM::KayitEkle(const TTable &table, const QStringList &fields, const QVariantList &values)
{
    TTransactionGuard tr(*this);
    auto q = std::make_unique<TQuery>(this);
    QueryEsitle(table, *q);
    // A key of -1 is used to open the table's columns without its rows, so the new row can be
    // appended to an empty set.
    q->SQL = QStringLiteral("select * from ") + table.TableName + QStringLiteral(" where ") + KeyFieldName
             + QStringLiteral(" = -1");
    q->OpenEmpty();
    q->Append();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Empty names skip their position. values.value(i) gives a null QVariant when the values
        // list is shorter than the fields list.
        if (fields[i].isEmpty())
            continue;
        q->SetValue(fields[i], values.value(i));
    }
    q->Post();
    // The key is read after Post, which is where a generated key becomes visible; a table without
    // the key field gives an invalid QVariant.
    const QVariant key = q->HasField(KeyFieldName) ? q->Value(KeyFieldName) : QVariant();
    tr.Commit();
    return key;
}

int TQonDM::KayitGuncelle(const TTable &table, const QString &condition, const QVariantList &values,
                          const QStringList &fields)
{
    TTransactionGuard tr(*this);
    auto q = KilitliSorgu(table, condition);
    int count = 0;
    // The rows are locked by KilitliSorgu inside this transaction, and each one is edited and
    // logged on its own.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
        const QDateTime start = ServerNow();
        q->Edit();
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (!fields[i].isEmpty())
                q->SetValue(fields[i], values.value(i));
        // The change text is built before Post, because it compares the edit against the row still
        // stored under the same key; after Post both sides would be equal.
        const QString changes = KayitDegisiklikList(table.TableName, *q, schema::auditColumns);
        q->Post();
        KayitGuncellemeLogu(table.TableName, q->Value(KeyFieldName), changes, start);
        ++count;
    }
    tr.Commit();
    return count;
}

int TQonDM::KayitGuncelle2(const TTable &table, const QString &condition, const QVariantList &values,
                           const QStringList &fields)
{
    QStringList lines;
    QVariantMap params;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Each field becomes its own named parameter: fields {AD, SOYAD} give "AD = :AD,\nSOYAD =
        // :SOYAD".
        lines << fields[i] + QStringLiteral(" = :") + fields[i];
        const schema::Table *t = schema::definition().table(table.TableName);
        const schema::Column *c = t ? t->column(fields[i]) : nullptr;
        // Values of columns known to the schema definition are converted by the dialect; other
        // values are bound as they are.
        params.insert(fields[i], c ? m_dialect->toDb(values.value(i), c->type) : values.value(i));
    }
    QString sql = QStringLiteral("update ") + table.TableName + QStringLiteral(" set\n")
                  + lines.join(QStringLiteral(",\n"));
    // An empty condition updates every row, and no per-row change log is written, unlike
    // KayitGuncelle.
    if (!condition.isEmpty())
        sql += QStringLiteral("\nwhere ") + condition;
    TTransactionGuard tr(*this);
    const int n = RunSQL(sql, params);
    tr.Commit();
    return n;
}

int TQonDM::KayitSil(const TTable &table, const QString &condition)
{
    TTransactionGuard tr(*this);
    auto q = CreateQuery(table, condition);
    // The count is taken before deleting. Only the first row's key and values go into the deletion
    // log, even when several rows are deleted.
    const int count = q->RecordCount();
    if (count > 0) {
        q->First();
        KayitSilmeLogu(table.TableName, q->Value(KeyFieldName), FieldDegerList(*q));
    }
    // Each Delete removes the current row, and the loop ends when the set is empty.
    while (!q->IsEmpty())
        q->Delete();
    tr.Commit();
    return count;
}

void TQonDM::KayitKopyala(const TQuery &source, TQuery &target, const QStringList &excluded)
{
    for (int i = 0; i < target.Fields().size(); ++i) {
        const QString &name = target.Fields()[i].Name;
        // The excluded names are compared without case, and fields missing from the source are
        // skipped.
        if (excluded.contains(name, Qt::CaseInsensitive))
            continue;
        const int s = source.FieldIndex(name);
        if (s < 0)
            continue;
        try {
            target.SetValue(i, source.Value(s));
        } catch (const VemoError &) {
            // a field that cannot be copied is skipped
        }
    }
}

namespace {
// Stands for the value of a secret column in the audit texts.
const QString secret = QStringLiteral("<GİZLİ VERİ>");
} // namespace

QString TQonDM::FieldDegerList(const TQuery &ds, const QStringList &excluded)
{
    static const QString blob = QStringLiteral("<BLOB VERİ>");
    QString out;
    for (int i = 0; i < ds.Fields().size(); ++i) {
        const TField &f = ds.Fields()[i];
        if (excluded.contains(f.Name, Qt::CaseInsensitive))
            continue;
        // Blobs and secret columns are replaced by markers, and only other fields are formatted.
        const QString value = f.IsBlob()                     ? blob
                              : schema::isSecretColumn(f.Name) ? secret
                                                               : FieldValueText(ds.Value(i), f.Type);
        // Each field gives one line: Veri Alanı: "NAME"    =   "value", ending with CRLF.
        out += QStringLiteral("Veri Alanı: \"") + f.Name + QStringLiteral("\"    =   \"") + value
               + QStringLiteral("\"\r\n");
    }
    return out;
}

QString TQonDM::KayitDegisiklikList(const QString &table, const TQuery &ds, const QStringList &excluded)
{
    const QVariant key = ds.Value(KeyFieldName);
    TQuery stored(this);
    stored.TableName = table;
    stored.SQL = AnahtarSorgusu(table, key, KeyFieldName);
    stored.Open();
    // Exactly one stored row is required; none or several throw with the table and the key.
    if (stored.RecordCount() != 1) {
        const QString head = stored.IsEmpty()
                                 ? QStringLiteral("Kayıt değişiklik logu oluşturma esnasında kayıt bulunamadı!")
                                 : QStringLiteral("Kayıt değişiklik logu oluşturma esnasında birden fazla kayıt bulundu!");
        throw VemoError(head + QStringLiteral("\rTablo Adı = ") + table + QStringLiteral("\r") + KeyFieldName
                        + QStringLiteral(" = ") + key.toString());
    }
    QList<TField> fields;
    QVector<QVariant> oldValues, newValues;
    // Only the fields present in both the edit and the stored row are compared.
    for (int i = 0; i < ds.Fields().size(); ++i) {
        const int s = stored.FieldIndex(ds.Fields()[i].Name);
        if (s < 0)
            continue;
        fields << ds.Fields()[i];
        oldValues << stored.Value(s);
        newValues << ds.Value(i);
    }
    return DegisiklikSatirlari(fields, oldValues, newValues, excluded);
}

QString DegisiklikSatirlari(const QList<TField> &fields, const QVector<QVariant> &oldValues,
                            const QVector<QVariant> &newValues, const QStringList &excluded)
{
    static const QString blob = QStringLiteral("<BLOB VERİ>");
    QString out;
    for (int i = 0; i < fields.size(); ++i) {
        const TField &f = fields[i];
        if (excluded.contains(f.Name, Qt::CaseInsensitive))
            continue;
        QString oldText, newText;
        // A blob is listed on every call, even when unchanged, with the marker on both sides.
        if (f.IsBlob()) {
            oldText = newText = blob;
        } else {
            // Equal values show the same text: only a value that changed is worth the formatting.
            const QVariant &o = oldValues[i], &n = newValues[i];
            // Both values must be null, or both non-null and equal, to be skipped before
            // formatting.
            if (o.isNull() == n.isNull() && o == n)
                continue;
            oldText = FieldValueText(o, f.Type);
            newText = FieldValueText(n, f.Type);
            // Values that differ but format the same way are also left out.
            if (oldText == newText)
                continue;
            if (schema::isSecretColumn(f.Name))
                oldText = newText = secret; // the change is recorded, the values are not
        }
        out += QStringLiteral("Veri Alanı: \"") + f.Name + QStringLiteral("\"      \"") + oldText
               + QStringLiteral("\"   -->   \"") + newText + QStringLiteral("\"\r\n");
    }
    return out;
}

// ---------------------------------------------------------------- server and catalogue

QDateTime TQonDM::ServerNow()
{
    const QVariant v = ScalarSQL(m_dialect->serverNowSql());
    QDateTime dt = m_dialect->fromDb(v, schema::ColType::DateTime).toDateTime();
    // When the server's answer does not convert to a valid date and time, the local clock is used.
    return dt.isValid() ? dt : QDateTime::currentDateTime();
}

bool TQonDM::DBExists(const QString &name)
{
    if (DB_DBServerType == u"SQLITE") {
        QFileInfo fi(name);
        // A relative SQLite name is resolved against the folder of the current database file, so
        // "arsiv.db" means a file beside it.
        if (fi.isRelative())
            fi = QFileInfo(QFileInfo(m_db.databaseName()).absoluteDir(), name);
        return fi.exists();
    }
    // A non-null first value from the dialect's query counts as existence.
    return !ScalarSQL(m_dialect->databaseExistsSql(name)).isNull();
}

void TQonDM::CreateDatabase(const QString &name)
{
    RunSQL(m_dialect->createDatabaseSql(name));
}

void TQonDM::DropDatabase(const QString &name)
{
    RunSQL(m_dialect->dropDatabaseSql(name));
}

QStringList TQonDM::DatabaseNames()
{
    QStringList names;
    auto q = OpenSQL(m_dialect->databaseListSql());
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        names << q->Value(0).toString();
    return names;
}

bool TQonDM::TableExists(const QString &name)
{
    return CatalogReader(*this).hasTable(name);
}

bool TQonDM::FieldExists(const QString &table, const QString &column)
{
    return CatalogReader(*this).hasColumn(table, column);
}

std::unique_ptr<TQuery> TQonDM::TabloDurumlari()
{
    return OpenSQL(m_dialect->tableStatusSql(m_db));
}

TSQLServerProperties TQonDM::GetSQLServerProperties()
{
    TSQLServerProperties p;
    if (DB_DBServerType == u"SQLITE") {
        // The embedded database runs inside this process: the machine is this one.
        p.MachineName = QSysInfo::machineHostName();
        p.InstanceName = QFileInfo(m_db.databaseName()).fileName();
        p.ProductVersion = ScalarSQL(QStringLiteral("select sqlite_version()")).toString();
        p.ProductLevel = QStringLiteral("RTM");
        p.Edition = QStringLiteral("SQLite");
        p.CPUCount = QThread::idealThreadCount();
        p.HyperthreadRatio = 1;
        QFile mem(QStringLiteral("/proc/meminfo"));
        if (mem.open(QIODevice::ReadOnly)) {
            // Only the first line of /proc/meminfo is read, and its second word in kB is divided
            // by 1024. Without that file, PhyMemMB keeps its previous value.
            const QList<QByteArray> parts = mem.readLine().simplified().split(' ');
            if (parts.size() >= 2)
                p.PhyMemMB = int(parts[1].toLongLong() / 1024);
        }
    } else {
        auto q = OpenSQL(QStringLiteral(
            "select coalesce(host(inet_server_addr()), 'localhost') as MachineName, current_database() as InstanceName, "
            "current_setting('server_version') as ProductVersion"));
        p.MachineName = q->AsString(QStringLiteral("MachineName"));
        p.InstanceName = q->AsString(QStringLiteral("InstanceName"));
        // Only the version text up to its first space is kept.
        p.ProductVersion = q->AsString(QStringLiteral("ProductVersion")).section(QLatin1Char(' '), 0, 0);
        p.ProductLevel = QStringLiteral("RTM");
        p.Edition = QStringLiteral("PostgreSQL");
        // The server does not tell its processors or memory.
    }
    bool ok = false;
    const int major = p.ProductVersion.section(QLatin1Char('.'), 0, 0).toInt(&ok);
    // A version whose major part does not parse is counted as 9.
    p.ProductVersionMajor = ok ? major : 9;
    // The ratio guard avoids dividing by zero and then uses the plain CPU count.
    p.PhyCPUCount = p.HyperthreadRatio > 0 ? p.CPUCount / p.HyperthreadRatio : p.CPUCount;
    // The fields have fixed widths: 2, 2, 2 and 6 digits, then 18 characters. Major 16, 8 CPUs,
    // ratio 1, 15842 MB and machine "srv" give "160801015842srv" followed by 15 X characters.
    p.AsString = QStringLiteral("%1%2%3%4").arg(p.ProductVersionMajor, 2, 10, QLatin1Char('0'))
                     .arg(p.CPUCount, 2, 10, QLatin1Char('0'))
                     .arg(p.HyperthreadRatio, 2, 10, QLatin1Char('0'))
                     .arg(p.PhyMemMB, 6, 10, QLatin1Char('0'))
                 + p.MachineName.left(18).leftJustified(18, QLatin1Char('X'));
    return p;
}

// ---------------------------------------------------------------- helpers

QString TQonDM::IntListToComma(const QList<int> &list)
{
    QStringList parts;
    for (int i : list)
        parts << QString::number(i);
    return parts.join(QStringLiteral(", "));
}

QString TQonDM::ListeSQL(const QString &table, const QString &condition, const QString &order,
                         const QString &keyField, const QString &valueField, const QString &textField)
{
    // ListeYukle reads the columns back under these aliases, so any expression can stand in for
    // each of the three fields.
    QString sql = QStringLiteral("select ") + keyField + QStringLiteral(" AS KEYFIELD, ") + valueField
                  + QStringLiteral(" AS VALUEFIELD, ") + textField + QStringLiteral(" AS ACK from ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return sql;
}

namespace {
void addFirstEntry(QList<TListeOgesi> &list, TListeIlkOge first)
{
    // The added first entry has a null value and key -1; only Tamami's carries true in the last
    // member.
    if (first == TListeIlkOge::Secilmemis)
        list.prepend({QStringLiteral("<Seçilmemiş>"), QVariant(), -1, false});
    else if (first == TListeIlkOge::Tamami)
        list.prepend({QStringLiteral("Tamamı"), QVariant(), -1, true});
}
} // namespace

QList<TListeOgesi> TQonDM::ListeYukle(const QString &table, const QString &condition, const QString &order,
                                      const QString &keyField, const QString &valueField, const QString &textField,
                                      TListeIlkOge first)
{
    QList<TListeOgesi> list;
    auto q = OpenSQL(ListeSQL(table, condition, order, keyField, valueField, textField));
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        list.append({q->Value(QStringLiteral("ACK")).toString(), q->Value(QStringLiteral("VALUEFIELD")),
                     q->Value(QStringLiteral("KEYFIELD")).toInt(), false});
    addFirstEntry(list, first);
    return list;
}

QList<TListeOgesi> TQonDM::ListeYukle(const QStringList &texts, TListeIlkOge first)
{
    QList<TListeOgesi> list;
    // Empty texts are skipped, but positions are kept as value and key: "", "A", "B" give A with 1
    // and B with 2.
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty())
            list.append({texts[i], i, i, false});
    addFirstEntry(list, first);
    return list;
}

QString TQonDM::CreateTable(const TQuery &ds, const QString &name)
{
    QList<schema::Column> cols;
    for (const TField &f : ds.Fields())
        cols.append({f.Name, f.Type, f.Type == schema::ColType::Text ? 4000 : 0, true});
    return CreateTable(cols, name);
}

QString TQonDM::CreateTable(const QList<schema::Column> &columns, const QString &name)
{
    // Without a name, the table is called TMP followed by a random number from 100000 to 999999;
    // the dialect writes the temporary-table statement.
    const QString table = name.isEmpty()
                              ? QStringLiteral("TMP%1").arg(QRandomGenerator::global()->bounded(100000, 1000000))
                              : name;
    RunSQL(m_dialect->createTempTableSql(table, columns));
    return table;
}

void TQonDM::EmptyTable(const QString &name)
{
    RunSQL(QStringLiteral("DELETE FROM ") + name);
}

void TQonDM::DeleteTable(const QString &name)
{
    // DROP counts as DDL in RunSQL, so the prepared-query cache is cleared as well.
    RunSQL(QStringLiteral("DROP TABLE ") + name);
}
