#pragma once
#include <optional>
#include "schema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class QSqlError;
class TQonDM;
class TQuery;

using TDataSetEvent = std::function<void(TQuery &)>;

// Row rules of a table; every query made from the table object carries them.
struct TDataSetEvents
{
    TDataSetEvent AfterInsert;
    TDataSetEvent BeforePost;
    TDataSetEvent AfterPost;
    TDataSetEvent BeforeDelete;
    TDataSetEvent AfterDelete;
};

// A table object: the table's name, its connection (through the data module) and its row rules.
class TTable
{
public:
    TTable(TQonDM *dm, QString name, QString tableName)
        : DM(dm), Name(std::move(name)), TableName(std::move(tableName)) {}
    TQonDM *DM;
    QString Name;
    QString TableName;
    TDataSetEvents Events;
};

struct TField
{
    QString Name;
    schema::ColType Type = schema::ColType::Text;
    bool IsBlob() const { return Type == schema::ColType::Blob; }
};

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// A query whose rows are read once into memory (a static client-side cursor), with a current row,
// and which writes inserts, changes and deletions of its rows back to its table by key.
class TQuery
{
public:
    explicit TQuery(TQonDM *dm, QString name = QString());

    TQonDM *DM;
    QString Name;
    QString SQL;
    QString TableName;     // the table that Post and Delete write to; taken from the SQL when empty
    QString KeyFieldName = QStringLiteral("REF");
    TDataSetEvents Events;
    QVariantMap Params;    // named parameters (":NAME") bound when opening
    int MaxRecords = 0;    // row limit of the next Open (LIMIT appended to the SQL); 0: no limit

    void Open();
    // Opens without rows, with the columns of TableName from the schema definition (no round trip);
    // falls back to Open() of "where key = -1" for a table the definition does not know.
    void OpenEmpty();
    void Close();
    void Refresh(); // opens again and keeps the current key when it still exists
    bool Active() const { return m_state != TDataSetState::Inactive; }
    // True when the last Open stopped at MaxRecords with more rows left behind.
    bool LimitKesti() const { return m_limitKesti; }
    TDataSetState State() const { return m_state; }

    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    int RecNo() const { return m_cur; } // 0-based, -1 when empty
    void SetRecNo(int row);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    void First();
    void Last();
    void Next();
    void Prior();
    bool Locate(const QString &field, const QVariant &value);

    const QList<TField> &Fields() const { return m_fields; }
    int FieldIndex(const QString &name) const;
    bool HasField(const QString &name) const { return FieldIndex(name) >= 0; }
    const TField &Field(const QString &name) const;

    QVariant Value(const QString &name) const;
    QVariant Value(int fieldIndex) const;
    QVariant OldValue(const QString &name) const; // the value before the current edit
    bool IsNull(const QString &name) const { return Value(name).isNull(); }
    QString AsString(const QString &name) const;
    int AsInteger(const QString &name) const { return Value(name).toInt(); }
    double AsFloat(const QString &name) const { return Value(name).toDouble(); }
    void SetValue(const QString &name, const QVariant &value);
    void SetValue(int fieldIndex, const QVariant &value);
    bool FieldChanged(int fieldIndex) const;
    bool Modified() const;

    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    // Whether the current row is no longer stored as this query read it (another connection changed
    // it since), judged by reading it again by its key, locked for the transaction on PostgreSQL. A
    // row deleted meanwhile counts as unchanged: the update itself reports that.
    bool SaklananDegisti() const;
    // Reads the current row back as stored (server defaults, the engine's rounding).
    void SatiriYenile();

    // The rows, the current row and the editing state: what a Post changes in memory, to go back to
    // when the transaction around it is rolled back.
    struct TDurum
    {
        QList<QVector<QVariant>> Rows;
        int Cur = -1;
        bool Eof = true;
        bool Bof = true;
        TDataSetState State = TDataSetState::Inactive;
        QVector<QVariant> Buffer;
        QVector<bool> Changed;
    };
    TDurum Durum() const;
    void DurumaDon(const TDurum &d);

    // Rows of another query, for tests and in-memory lists.
    const QVector<QVariant> &Row(int row) const { return m_rows.at(row); }

private:
    friend class TQonDM;
    void loadFields(const class QSqlRecord &rec);
    schema::ColType columnType(const QString &name, int metaType) const;
    QString targetTable() const;
    int keyIndex() const;
    std::optional<QVector<QVariant>> saklananSatir(const QVariant &key, bool kilitli) const;
    void postInsert();
    void postEdit();
    // A text longer than its column in the schema is refused before the statement, on every backend.
    void uzunlukKontrol() const;
    // Raises the error of a failed insert or update; a constraint error whose column the engine did
    // not name gets it from the row being saved.
    [[noreturn]] void postError(const QSqlError &e, const QString &sql) const;
    void setCurrent(int row);
    void fire(const TDataSetEvent &e);

    QList<TField> m_fields;
    QHash<QString, int> m_fieldIndex; // upper-case name -> index
    QList<QVector<QVariant>> m_rows;
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_limitKesti = false;
    TDataSetState m_state = TDataSetState::Inactive;
    QVector<QVariant> m_buffer;
    QVector<bool> m_changed;
};

// Text of one value as the record lists and logs show it (Turkish number and date forms).
QString FieldValueText(const QVariant &v, schema::ColType type);
