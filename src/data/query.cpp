/*
 * Holds a query's whole result in memory and writes single-row changes back through the data
 * module. Open runs the SQL, converts each value through the dialect and keeps the rows;
 * navigation only moves an index over them. Edit and Append copy a row into a buffer with
 * per-column changed flags, and Post sends only the changed columns as a prepared INSERT or UPDATE
 * before updating the cached rows. Column types come from the schema definition, or from the
 * driver's value type when the schema lacks the column. Constraint errors are raised as
 * TKisitHatasi, naming the offending column where it can be found.
 */
#include "query.h"
#include "kisithatasi.h"
#include "qondm.h"

#include "core/verror.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

TQuery::TQuery(TQonDM *dm, QString name) : DM(dm), Name(std::move(name)) {}

// Looks in the target table's schema first, then in any schema table with a column of that name,
// and only then falls back to the driver's type. For example, a Bool column unknown to the schema
// becomes Integer, and a QString column becomes Text.
schema::ColType TQuery::columnType(const QString &name, int metaType) const
{
    const schema::Schema &s = schema::definition();
    if (const schema::Table *t = s.table(targetTable()))
        if (const schema::Column *c = t->column(name))
            return c->type;
    if (const schema::Column *c = s.anyColumn(name))
        return c->type;
    switch (metaType) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return schema::ColType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return schema::ColType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return schema::ColType::DateTime;
    case QMetaType::QByteArray: return schema::ColType::Blob;
    default: return schema::ColType::Text;
    }
}

// TableName wins when set; otherwise this is the first identifier after "from", matched
// case-insensitively. "select a from STOK s where ..." gives "STOK", and SQL without a from clause
// gives an empty string.
QString TQuery::targetTable() const
{
    if (!TableName.isEmpty())
        return TableName;
    static const QRegularExpression re(QStringLiteral(R"(\bfrom\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(SQL);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The index is keyed by the upper-cased name, so FieldIndex lookups ignore case; names first pass
// through the dialect's fieldName.
void TQuery::loadFields(const QSqlRecord &rec)
{
    m_fields.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = DM->dialect().fieldName(rec.fieldName(i));
        m_fields.append({name, columnType(name, rec.field(i).metaType().id())});
        m_fieldIndex.insert(name.toUpper(), i);
    }
}

void TQuery::Open()
{
    Close();
    QSqlQuery q(DM->AppConnection());
    q.setForwardOnly(true);
    // One row beyond the limit tells whether the limit cut the result.
    const QString sql = MaxRecords > 0 ? SQL + QStringLiteral("\nLIMIT ") + QString::number(MaxRecords + 1) : SQL;
    // Each Params key is bound as ":" plus the key, so the SQL must use named placeholders of the
    // same names.
    if (Params.isEmpty()) {
        if (!q.exec(sql))
            ThrowSqlError(q.lastError(), sql);
    } else {
        if (!q.prepare(sql))
            ThrowSqlError(q.lastError(), sql);
        for (auto it = Params.cbegin(); it != Params.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!q.exec())
            ThrowSqlError(q.lastError(), SQL);
    }
    loadFields(q.record());
    const Dialect &d = DM->dialect();
    const int n = int(m_fields.size());
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = d.fromDb(q.value(i), m_fields[i].Type);
        m_rows.append(std::move(row));
    }
    // With MaxRecords 100 the SQL asks for 101 rows; if 101 arrive, the extra one is dropped, 100
    // remain and m_limitKesti is set.
    m_limitKesti = MaxRecords > 0 && m_rows.size() > MaxRecords;
    if (m_limitKesti)
        m_rows.removeLast();
    m_state = TDataSetState::Browse;
    setCurrent(m_rows.isEmpty() ? -1 : 0);
}

// Gives a query with the schema's columns and no rows, so a new row can be appended without a
// server round trip. A table missing from the schema instead runs a query for key -1, which
// returns the column layout and, when no row has that key, no rows.
void TQuery::OpenEmpty()
{
    const schema::Table *def = schema::definition().table(targetTable());
    if (!def) {
        SQL = QStringLiteral("select * from ") + targetTable() + QStringLiteral(" where ") + KeyFieldName
              + QStringLiteral(" = -1");
        Open();
        return;
    }
    Close();
    if (SQL.isEmpty())
        SQL = QStringLiteral("select * from ") + def->name + QStringLiteral(" where ") + KeyFieldName
              + QStringLiteral(" = -1");
    // A query opened before (a record form used again for the next new row) starts its fields afresh.
    m_fields.clear();
    m_fieldIndex.clear();
    for (const schema::Column &c : def->columns) {
        m_fieldIndex.insert(c.name, int(m_fields.size()));
        m_fields.append({c.name, c.type});
    }
    m_state = TDataSetState::Browse;
    setCurrent(-1);
}

// Fields and SQL survive Close, so field lookups still work on a closed query.
void TQuery::Close()
{
    m_rows.clear();
    m_limitKesti = false;
    m_buffer.clear();
    m_changed.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_state = TDataSetState::Inactive;
}

// Keeps the position across a reopen by remembering the current row's key and locating it again;
// if that row is gone, the cursor stays on the first row that Open chose.
void TQuery::Refresh()
{
    const int k = keyIndex();
    const QVariant key = (k >= 0 && m_cur >= 0) ? m_rows[m_cur][k] : QVariant();
    Open();
    if (!key.isNull())
        Locate(KeyFieldName, key);
}

// Bof and Eof are both true only on an empty result; on a non-empty one they are cleared here and
// set again by Next and Prior at the ends.
void TQuery::setCurrent(int row)
{
    m_cur = row;
    m_bof = m_eof = m_rows.isEmpty();
}

// The row is clamped into range: asking for row 10 of 4 rows selects row 3.
void TQuery::SetRecNo(int row)
{
    if (m_rows.isEmpty())
        return;
    setCurrent(std::clamp(row, 0, int(m_rows.size()) - 1));
}

void TQuery::First()
{
    setCurrent(m_rows.isEmpty() ? -1 : 0);
}

void TQuery::Last()
{
    setCurrent(int(m_rows.size()) - 1);
}

// On the last row the cursor stays put and Eof becomes true, so a "while not Eof" loop ends after
// handling that row.
void TQuery::Next()
{
    if (m_cur + 1 < m_rows.size()) {
        ++m_cur;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void TQuery::Prior()
{
    if (m_cur > 0) {
        --m_cur;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

// Compares with QVariant equality and stops at the first match; on no match, or an unknown field,
// the cursor does not move.
bool TQuery::Locate(const QString &field, const QVariant &value)
{
    const int f = FieldIndex(field);
    if (f < 0)
        return false;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r][f] == value) {
            setCurrent(r);
            return true;
        }
    }
    return false;
}

int TQuery::FieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toUpper(), -1);
}

const TField &TQuery::Field(const QString &name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw VemoError(QStringLiteral("%1: \"%2\" veri alanı bulunamadı.").arg(Name.isEmpty() ? targetTable() : Name, name));
    return m_fields[i];
}

// During Edit or Insert it reads the buffer, so changes are visible before Post; an out-of-range
// index or no current row gives an invalid variant.
QVariant TQuery::Value(int f) const
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return m_buffer.value(f);
    if (m_cur < 0 || f < 0 || f >= m_fields.size())
        return QVariant();
    return m_rows[m_cur][f];
}

QVariant TQuery::Value(const QString &name) const
{
    const int f = FieldIndex(name);
    if (f < 0)
        Field(name); // raises the missing-field error
    return Value(f);
}

// The value as stored in the cached row, before any pending edit; always null while inserting.
QVariant TQuery::OldValue(const QString &name) const
{
    const int f = FieldIndex(name);
    if (f < 0 || m_cur < 0 || m_state == TDataSetState::Insert)
        return QVariant();
    return m_rows[m_cur][f];
}

QString TQuery::AsString(const QString &name) const
{
    const int f = FieldIndex(name);
    if (f < 0)
        Field(name);
    return FieldValueText(Value(f), m_fields[f].Type);
}

// Marking the column changed is what makes Post write it; columns never set are left out of the
// statement.
void TQuery::SetValue(int f, const QVariant &value)
{
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        throw VemoError(QStringLiteral("Veri kümesi düzenleme durumunda değil."));
    m_buffer[f] = value;
    m_changed[f] = true;
}

void TQuery::SetValue(const QString &name, const QVariant &value)
{
    const int f = FieldIndex(name);
    if (f < 0)
        Field(name);
    SetValue(f, value);
}

bool TQuery::FieldChanged(int f) const
{
    return f >= 0 && f < m_changed.size() && m_changed[f];
}

bool TQuery::Modified() const
{
    return m_changed.contains(true);
}

void TQuery::fire(const TDataSetEvent &e)
{
    if (e)
        e(*this);
}

// A pending edit is posted first; the new buffer starts all null and unchanged. AfterInsert fires
// once the buffer exists, so a handler can set defaults with SetValue.
void TQuery::Append()
{
    if (!Active())
        throw VemoError(QStringLiteral("Veri kümesi kapalı."));
    if (m_state != TDataSetState::Browse)
        Post();
    m_buffer = QVector<QVariant>(m_fields.size());
    m_changed = QVector<bool>(m_fields.size(), false);
    m_state = TDataSetState::Insert;
    fire(Events.AfterInsert);
}

// A second Edit while already editing keeps the pending changes instead of recopying the row.
void TQuery::Edit()
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        return;
    if (m_cur < 0)
        throw VemoError(QStringLiteral("Düzenlenecek kayıt yok."));
    m_buffer = m_rows[m_cur];
    m_changed = QVector<bool>(m_fields.size(), false);
    m_state = TDataSetState::Edit;
}

// The cached rows are untouched until Post, so dropping the buffer is all that undoing an edit
// takes.
void TQuery::Cancel()
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert)
        m_state = TDataSetState::Browse;
    m_buffer.clear();
    m_changed.clear();
}

int TQuery::keyIndex() const
{
    return FieldIndex(KeyFieldName);
}

// For a table without identity and an empty key, the key is taken from GetREF before the insert.
// For an identity table with an empty key, the key column is left out and the database assigns it.
// Either way, only changed columns are sent.
void TQuery::postInsert()
{
    const QString table = targetTable();
    const schema::Table *def = schema::definition().table(table);
    const bool identity = def ? def->identity : false;
    const int k = keyIndex();
    if (k >= 0 && m_buffer[k].isNull() && !identity) {
        m_buffer[k] = DM->GetREF(table, m_fields[k].Name);
        m_changed[k] = true;
    }
    QStringList cols;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i] || (i == k && identity && m_buffer[i].isNull()))
            continue;
        cols << m_fields[i].Name;
        values << DM->dialect().toDb(m_buffer[i], m_fields[i].Type);
    }
    // True only for an identity table with no key given, because otherwise the key was filled just
    // above; the dialect then makes the insert report the new key.
    const bool wantKey = k >= 0 && m_buffer[k].isNull();
    const QString sql = DM->dialect().insertSql(table, cols, KeyFieldName, wantKey);
    QSqlQuery &q = DM->PreparedQuery(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        postError(q.lastError(), sql);
    if (wantKey) {
        QVariant key;
        if (DM->dialect().insertReturnsKeyRow()) {
            if (q.next())
                key = q.value(0);
        } else {
            key = q.lastInsertId();
        }
        m_buffer[k] = key.toInt();
    }
    // Ends the active result so the statement kept by the data module can be executed again.
    q.finish();
}

// Reads the stored row by key, optionally with the dialect's row lock clause, and arranges its
// values in this query's field order. A field the table lacks, such as one computed in the SQL,
// keeps its cached value. Gives nullopt when the row no longer exists.
std::optional<QVector<QVariant>> TQuery::saklananSatir(const QVariant &key, bool kilitli) const
{
    TQuery stored(DM);
    stored.SQL = AnahtarSorgusu(targetTable(), key, KeyFieldName) + (kilitli ? DM->dialect().rowLockClause() : QString());
    stored.Open();
    if (stored.IsEmpty())
        return std::nullopt;
    QVector<QVariant> row(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        const int f = stored.FieldIndex(m_fields[i].Name);
        row[i] = f >= 0 ? stored.Value(f) : m_rows.value(m_cur).value(i);
    }
    return row;
}

// Replaces the cached current row with the stored one, without locking; it does nothing when there
// is no key or the row is gone.
void TQuery::SatiriYenile()
{
    if (const int k = keyIndex(); k >= 0 && m_cur >= 0 && !m_rows[m_cur][k].isNull())
        if (std::optional<QVector<QVariant>> stored = saklananSatir(m_rows[m_cur][k], false))
            m_rows[m_cur] = std::move(*stored);
}

// Locks the stored row and compares it with the cached one, so true means the row was changed
// since it was read. A deleted row gives false.
bool TQuery::SaklananDegisti() const
{
    const int k = keyIndex();
    if (k < 0 || m_cur < 0)
        return false;
    const std::optional<QVector<QVariant>> stored = saklananSatir(m_rows[m_cur][k], true);
    return stored && *stored != m_rows[m_cur];
}

// The changed columns are bound in order, followed by the cached key for the WHERE. When nothing
// changed, no statement runs; zero affected rows means the row was deleted elsewhere.
void TQuery::postEdit()
{
    const int k = keyIndex();
    if (k < 0)
        throw VemoError(QStringLiteral("Kayıt anahtarı bulunamadığı için değişiklik kaydedilemiyor."));
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i])
            continue;
        sets << m_fields[i].Name + QStringLiteral(" = ?");
        values << DM->dialect().toDb(m_buffer[i], m_fields[i].Type);
    }
    if (sets.isEmpty())
        return;
    const QString sql = QStringLiteral("UPDATE ") + targetTable() + QStringLiteral(" SET ")
                        + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + KeyFieldName
                        + QStringLiteral(" = ?");
    QSqlQuery &q = DM->PreparedQuery(sql);
    int i = 0;
    for (const QVariant &v : values)
        q.bindValue(i++, v);
    q.bindValue(i, m_rows[m_cur][k]);
    if (!q.exec())
        postError(q.lastError(), sql);
    const int affected = q.numRowsAffected();
    q.finish();
    if (affected == 0)
        throw VemoError(QStringLiteral("Güncellenecek kayıt bulunamadı; başka bir kullanıcı silmiş olabilir."));
}

// Errors that are not constraint violations are raised as they are. When the constraint names no
// column, one is sought: for a length error, a changed column whose text exceeds its schema
// length; for a missing referenced row, a foreign key below.
void TQuery::postError(const QSqlError &e, const QString &sql) const
{
    std::optional<TKisitHatasi> k = TKisitHatasi::Coz(e, sql);
    if (!k)
        ThrowSqlError(e, sql);
    const schema::Table *def = schema::definition().table(targetTable());
    if (!k->Alan().isEmpty() || !def)
        throw *k;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant &v = m_buffer[i];
        if (!m_changed[i] || v.isNull())
            continue;
        const schema::Column *c = def->column(m_fields[i].Name);
        if (k->Tur() == TKisitHatasi::TTur::Uzunluk && c && c->length > 0 && v.toString().size() > c->length)
            throw k->AlanIle(m_fields[i].Name);
    }
    // SQLite does not say which foreign key failed: the first whose row is missing (its failed
    // statement leaves the transaction usable, unlike PostgreSQL, which names the key itself).
    if (k->Tur() == TKisitHatasi::TTur::YokKayit)
        for (const schema::ForeignKey *fk : schema::definition().foreignKeysOf(def->name)) {
            const int i = FieldIndex(fk->column);
            if (i < 0 || !m_changed[i] || m_buffer[i].isNull())
                continue;
            if (DM->ScalarSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE REF = %2")
                                  .arg(fk->refTable)
                                  .arg(m_buffer[i].toLongLong()))
                    .toInt()
                == 0)
                throw k->AlanIle(fk->column);
        }
    throw *k;
}

// With a Text column of length 10, a value of 11 characters throws a length error naming that
// column. The UTF-16 size is checked first as a cheap filter, because a surrogate pair counts as
// two units but one character.
void TQuery::uzunlukKontrol() const
{
    // SQLite stores any length; checked here so that data typed on SQLite still fits PostgreSQL.
    const schema::Table *def = schema::definition().table(targetTable());
    if (!def)
        return;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant &v = m_buffer[i];
        if (!m_changed[i] || v.isNull())
            continue;
        const schema::Column *c = def->column(m_fields[i].Name);
        if (!c || c->type != schema::ColType::Text || c->length <= 0)
            continue;
        const QString text = v.toString();
        if (text.size() > c->length && text.toUcs4().size() > c->length) // characters, not UTF-16 units
            throw TKisitHatasi(TKisitHatasi::TTur::Uzunluk, def->name, {c->name}, QString());
    }
}

// If the check or the write throws, the state stays Edit or Insert with the buffer intact, so the
// user can correct and post again. An inserted row goes right after the current one, or first when
// there is none, and becomes current.
void TQuery::Post()
{
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        return;
    fire(Events.BeforePost);
    uzunlukKontrol();
    if (m_state == TDataSetState::Insert) {
        postInsert();
        const int at = m_cur < 0 ? 0 : m_cur + 1;
        m_rows.insert(at, m_buffer);
        m_cur = at;
    } else {
        postEdit();
        m_rows[m_cur] = m_buffer;
    }
    m_state = TDataSetState::Browse;
    m_bof = m_eof = false;
    m_buffer.clear();
    m_changed.clear();
    fire(Events.AfterPost);
}

// A copy of the in-memory rows, cursor and edit buffer; DurumaDon puts them back without touching
// the database.
TQuery::TDurum TQuery::Durum() const
{
    return {m_rows, m_cur, m_eof, m_bof, m_state, m_buffer, m_changed};
}

void TQuery::DurumaDon(const TDurum &d)
{
    m_rows = d.Rows;
    m_cur = d.Cur;
    m_eof = d.Eof;
    m_bof = d.Bof;
    m_state = d.State;
    m_buffer = d.Buffer;
    m_changed = d.Changed;
}

// An unposted insert is simply cancelled; during an edit the pending changes are discarded before
// the stored row is deleted by its key.
void TQuery::Delete()
{
    if (m_state == TDataSetState::Insert) {
        Cancel();
        return;
    }
    if (m_state == TDataSetState::Edit)
        Cancel();
    if (m_cur < 0)
        throw VemoError(QStringLiteral("Silinecek kayıt yok."));
    const int k = keyIndex();
    if (k < 0)
        throw VemoError(QStringLiteral("Kayıt anahtarı bulunamadığı için silinemiyor."));
    fire(Events.BeforeDelete);
    const QString sql = QStringLiteral("DELETE FROM ") + targetTable() + QStringLiteral(" WHERE ") + KeyFieldName
                        + QStringLiteral(" = ?");
    QSqlQuery &q = DM->PreparedQuery(sql);
    q.bindValue(0, m_rows[m_cur][k]);
    if (!q.exec())
        ThrowSqlError(q.lastError(), sql);
    q.finish();
    m_rows.removeAt(m_cur);
    // The row after the deleted one becomes current; after the last row, the one before it.
    setCurrent(m_rows.isEmpty() ? -1 : std::min(m_cur, int(m_rows.size()) - 1));
    fire(Events.AfterDelete);
}

QString FieldValueText(const QVariant &v, schema::ColType type)
{
    if (v.isNull() || !v.isValid())
        return QString();
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    switch (type) {
    case schema::ColType::Float: {
        QString s = tr.toString(v.toDouble(), 'g', 15);
        s.remove(tr.groupSeparator());
        return s;
    }
    case schema::ColType::Integer: return QString::number(v.toLongLong());
    case schema::ColType::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return v.toString();
        // A date without time of day shows as the date alone.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case schema::ColType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}
