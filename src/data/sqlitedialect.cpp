/*
 * Turns the shared schema definition into SQLite DDL and SQL fragments, and reads an existing
 * SQLite database's structure back into the same schema types for the structure check.
 * prepareConnection must run on each new connection before other statements: it registers the
 * collation and functions, turns on foreign keys, installs the busy handler and sets WAL with full
 * sync. The DDL side (columnType, columnDefinition, inlineConstraints) writes constraint names
 * inside CREATE TABLE. The catalogue side recovers those names by matching the stored CREATE text
 * with regular expressions, so the two halves must keep the same text shapes.
 */
#include "sqlitedialect.h"
#include "sqlitefonksiyonlari.h"

#include "core/turkishcase.h"
#include "core/verror.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw VemoError(q.lastError().text());
}

// Waits for another connection's write lock for up to 30 s, trying again every millisecond: SQLite's
// own busy time-out backs off to 100 ms between tries and so misses the short pauses a batch leaves.
int busyWait(void *, int tries)
{
    // SQLite passes the number of earlier calls in tries. Returning 1 retries and returning 0
    // gives up with SQLITE_BUSY, so 30000 calls at 1 ms each is about 30 s plus scheduling delay.
    constexpr int kTries = 30000;
    if (tries >= kTries)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

} // namespace

sqlite3 *SqliteDialect::handle(const QSqlDatabase &db)
{
    // The Qt SQLite driver exposes its native handle in a QVariant. Checking the type name ensures
    // the cast below only happens for that driver; any other driver yields null.
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

void SqliteDialect::registerFunctions(sqlite3 *h)
{
    SqliteFonksiyonlariniKaydet(h);
}

void SqliteDialect::prepareConnection(QSqlDatabase &db) const
{
    sqlite3 *h = handle(db);
    if (!h)
        throw VemoError(QStringLiteral("SQLite bağlantısına erişilemedi."));
    // The collation TRCI must be registered before any statement that touches a table declared
    // with it.
    registerFunctions(h);
    exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    sqlite3_busy_handler(h, busyWait, nullptr);
    exec(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(db, QStringLiteral("PRAGMA synchronous = FULL"));
}

QString SqliteDialect::columnType(const schema::Column &c) const
{
    switch (c.type) {
    case schema::ColType::Integer: return QStringLiteral("INTEGER");
    case schema::ColType::Float: return QStringLiteral("FLOAT");
    case schema::ColType::DateTime: return QStringLiteral("DATETIME");
    // For example, a Text column of length 40 becomes "NVARCHAR(40) COLLATE TRCI". colTypeOf
    // parses the declared type back, and the collation is read separately in columns(), so the two
    // functions must stay paired.
    case schema::ColType::Text: return QStringLiteral("NVARCHAR(%1) COLLATE TRCI").arg(c.length);
    case schema::ColType::Memo: return QStringLiteral("TEXT COLLATE TRCI");
    case schema::ColType::Blob: return QStringLiteral("BLOB");
    }
    return QString();
}

QString SqliteDialect::columnDefinition(const schema::Schema &s, const schema::Table &t, const schema::Column &c) const
{
    // primaryKeyOf is dereferenced without a check, so every table with a REF column needs a
    // PrimaryKey entry in the schema.
    if (c.name == u"REF") {
        // A named INTEGER PRIMARY KEY is the row id; AUTOINCREMENT never reuses a deleted key.
        return QStringLiteral("REF INTEGER NOT NULL CONSTRAINT %1 PRIMARY KEY%2")
            .arg(s.primaryKeyOf(t.name)->name, t.identity ? QStringLiteral(" AUTOINCREMENT") : QString());
    }
    // For example: "NAME NVARCHAR(40) COLLATE TRCI NULL CONSTRAINT DF_X DEFAULT ''". The
    // "CONSTRAINT name DEFAULT" shape is what columns() matches to recover the default's name.
    QString line = c.name + QLatin1Char(' ') + columnType(c) + (c.nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (const schema::Default *d = s.defaultOf(t.name, c.name))
        line += QStringLiteral(" CONSTRAINT ") + d->name + QStringLiteral(" DEFAULT ") + d->value;
    return line;
}

QStringList SqliteDialect::inlineConstraints(const schema::Schema &s, const schema::Table &t) const
{
    // SQLite cannot add a foreign key to an existing table: they are part of CREATE TABLE.
    QStringList r;
    for (const schema::ForeignKey *fk : s.foreignKeysOf(t.name))
        r << foreignKeyDefinition(*fk);
    return r;
}

QString SqliteDialect::addColumnStatement(const schema::Schema &s, const schema::Table &t, const schema::Column &c) const
{
    // The column passes through addableColumn before its definition is built, so the added column
    // may differ from the table's own definition of it.
    return QStringLiteral("ALTER TABLE ") + t.name + QStringLiteral(" ADD COLUMN ")
           + columnDefinition(s, t, addableColumn(s, t, c));
}

QString SqliteDialect::quotedDate(const QDate &d) const
{
    // Dates are stored as ISO text; midnight in the stored form compares equal to a date-only value.
    return quoted(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00"));
}

QString SqliteDialect::startOfDayExpr(const QString &column) const
{
    // This keeps the first 10 characters, the yyyy-MM-dd part, and appends midnight, giving the
    // same form quotedDate produces. It relies on the column being stored as ISO text.
    return QStringLiteral("(substr(%1, 1, 10) || 'T00:00:00')").arg(column);
}

QString SqliteDialect::serverNowSql() const
{
    // The current time is local and to the second, in the same ISO form the date columns use.
    return QStringLiteral("SELECT strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime') AS CurrentDateTime");
}

QString SqliteDialect::nextKeySql(const QString &table, const QString &keyColumn) const
{
    // AUTOINCREMENT gives one more than the largest key the table ever had (sqlite_sequence) or has.
    return QStringLiteral("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = %1 COLLATE NOCASE), 0), "
                          "coalesce((SELECT max(%2) FROM %3), 0)) + 1")
        .arg(quoted(table), keyColumn, table);
}

QString SqliteDialect::quotedSearchStr(const QString &text) const
{
    QString p = AnsiUpperCaseTr(text);
    // A typed "[" is a character, as on PostgreSQL, not the start of a class.
    p.replace(QLatin1String("["), QLatin1String("[[]"));
    p.replace(u'İ', u'I');
    p.replace(QLatin1String("I"), QStringLiteral("[Iİıi]"));
    return quoted(p);
}

QString SqliteDialect::tableStatusSql(const QSqlDatabase &db) const
{
    QStringList parts;
    const QStringList tables = tableNames(db);
    // This builds one SELECT per table. ID is the table's 1-based position, and sizes come from
    // the dbstat virtual table using integer division, so 5000 bytes shows as 4 KB.
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString &t = tables[i];
        const QString q = quoted(t);
        parts << QStringLiteral(
                     "SELECT %1 AS ID, %2 AS TableName, (SELECT COUNT(*) FROM %3) AS NoOfRows, "
                     "(SELECT COALESCE(SUM(pgsize), 0) / 1024 FROM dbstat WHERE name = %2) || ' KB' AS DataSpace, "
                     "(SELECT COALESCE(SUM(pgsize), 0) / 1024 FROM dbstat WHERE name IN "
                     "(SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = %2)) || ' KB' AS IDXSpace")
                     .arg(i + 1)
                     .arg(q, t);
    }
    // With no tables, the join would be empty SQL. This query returns the same columns but no
    // rows.
    if (parts.isEmpty())
        return QStringLiteral("SELECT 0 AS ID, '' AS TableName, 0 AS NoOfRows, '' AS DataSpace, '' AS IDXSpace "
                              "WHERE 1 = 0");
    // The ORDER BY after the UNION ALL sorts the whole compound result, largest tables first.
    return parts.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY NoOfRows DESC");
}

// ---------------------------------------------------------------- catalogue

namespace {

// The name a constraint has in a CREATE TABLE text: SQLite keeps constraint names only there.
QString nameIn(const QString &createSql, const QString &pattern)
{
    // This returns capture group 1 of the first match, or an empty string when nothing matches.
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    return re.match(createSql).captured(1);
}

std::optional<schema::ColType> colTypeOf(const QString &typeName, int &length)
{
    static const QRegularExpression text(QStringLiteral(R"(^NVARCHAR\s*\((\d+)\)$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Matching is on the trimmed, upper-cased type. Anything other than the exact names or
    // NVARCHAR(n), such as "VARCHAR(10)", yields nullopt. length is only written for Text.
    const QString t = typeName.trimmed().toUpper();
    if (const QRegularExpressionMatch m = text.match(t); m.hasMatch()) {
        length = m.captured(1).toInt();
        return schema::ColType::Text;
    }
    static const QList<std::pair<QString, schema::ColType>> plain = {
        {QStringLiteral("INTEGER"), schema::ColType::Integer}, {QStringLiteral("FLOAT"), schema::ColType::Float},
        {QStringLiteral("DATETIME"), schema::ColType::DateTime}, {QStringLiteral("TEXT"), schema::ColType::Memo},
        {QStringLiteral("BLOB"), schema::ColType::Blob}};
    for (const auto &[name, type] : plain)
        if (t == name)
            return type;
    return std::nullopt;
}

} // namespace

QStringList SqliteDialect::tableNames(const QSqlDatabase &db) const
{
    QStringList r;
    // Internal tables such as sqlite_sequence and sqlite_stat1 are left out.
    for (const QString &t : db.tables(QSql::Tables))
        if (!t.startsWith(QLatin1String("sqlite_")))
            r << t;
    return r;
}

QList<CatalogColumn> SqliteDialect::columns(const QSqlDatabase &db, const QString &table) const
{
    const QList<QVariantList> create =
        rows(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = %1 COLLATE NOCASE")
                     .arg(quoted(table)));
    // If the table is not found, createSql is empty and every defaultName below is empty.
    const QString createSql = create.isEmpty() ? QString() : create.first().value(0).toString();
    sqlite3 *h = handle(db);
    QList<CatalogColumn> r;
    const QString sql =
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(%1) ORDER BY cid").arg(quoted(table));
    for (const QVariantList &row : rows(db, sql)) {
        CatalogColumn c;
        c.name = row[0].toString();
        c.typeName = row[1].toString();
        c.type = colTypeOf(c.typeName, c.length);
        c.nullable = row[2].toInt() == 0;
        c.defaultValue = row[3].toString();
        // "NAME type ... CONSTRAINT DF_x DEFAULT v" within the column's own part of the text
        c.defaultName = nameIn(createSql, QStringLiteral(R"((?:^|[(,])\s*%1\s[^,]*?\bCONSTRAINT\s+(\w+)\s+DEFAULT\b)")
                                              .arg(QRegularExpression::escape(c.name)));
        const char *collation = nullptr;
        // Only collations other than the default BINARY are recorded, so an empty collation means
        // BINARY. If no native handle is available, the collation is skipped.
        if (h && sqlite3_table_column_metadata(h, "main", table.toUtf8().constData(), c.name.toUtf8().constData(),
                                               nullptr, &collation, nullptr, nullptr, nullptr) == SQLITE_OK
            && collation && qstricmp(collation, "BINARY") != 0)
            c.collation = QString::fromUtf8(collation);
        r << c;
    }
    return r;
}

QList<schema::Index> SqliteDialect::indexes(const QSqlDatabase &db) const
{
    // origin 'c' keeps indexes made by CREATE INDEX and leaves out those SQLite makes for primary
    // key and UNIQUE constraints. The rows come one per indexed column, ordered by index name and
    // then column position.
    return indexesOfRows(rows(db, QStringLiteral("SELECT il.name, m.name, il.\"unique\", ii.name FROM sqlite_master m "
                                                 "JOIN pragma_index_list(m.name) il JOIN pragma_index_info(il.name) ii "
                                                 "WHERE m.type = 'table' AND il.origin = 'c' ORDER BY il.name, ii.seqno")));
}

QList<schema::ForeignKey> SqliteDialect::foreignKeys(const QSqlDatabase &db) const
{
    QList<schema::ForeignKey> r;
    for (const QVariantList &row : rows(db, QStringLiteral("SELECT m.name, m.sql, fk.\"from\", fk.\"table\" FROM sqlite_master m "
                                                           "JOIN pragma_foreign_key_list(m.name) fk "
                                                           "WHERE m.type = 'table' ORDER BY m.name, fk.\"from\""))) {
        const QString column = row[2].toString();
        // The name is found only for a table-level "CONSTRAINT x FOREIGN KEY (column)" clause.
        // Otherwise it stays empty.
        r.append({nameIn(row[1].toString(), QStringLiteral(R"(CONSTRAINT\s+(\w+)\s+FOREIGN\s+KEY\s*\(\s*%1\s*\))")
                                                 .arg(QRegularExpression::escape(column))),
                  row[0].toString(), column, row[3].toString()});
    }
    return r;
}

QList<schema::PrimaryKey> SqliteDialect::primaryKeys(const QSqlDatabase &db) const
{
    QList<schema::PrimaryKey> r;
    // p.pk is the column's position in the key, so 0 leaves out non-key columns. The first
    // CONSTRAINT ... PRIMARY KEY in the text names every key column of a table.
    for (const QVariantList &row : rows(db, QStringLiteral("SELECT m.name, m.sql, p.name FROM sqlite_master m "
                                                           "JOIN pragma_table_info(m.name) p "
                                                           "WHERE m.type = 'table' AND p.pk > 0 ORDER BY m.name, p.pk")))
        r.append({nameIn(row[1].toString(), QStringLiteral(R"(CONSTRAINT\s+(\w+)\s+PRIMARY\s+KEY)")), row[0].toString(),
                  row[2].toString()});
    return r;
}

bool SqliteDialect::viewExists(const QSqlDatabase &db, const QString &name) const
{
    return !rows(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = %1 COLLATE NOCASE")
                         .arg(quoted(name)))
                .isEmpty();
}

QStringList SqliteDialect::viewNames(const QSqlDatabase &db) const
{
    QStringList r;
    for (const QVariantList &row : rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name")))
        r << row[0].toString();
    return r;
}

QList<Dialect::DropTarget> SqliteDialect::dropTargets(const QSqlDatabase &db, DropKind kind) const
{
    if (kind != DropKind::Statistics)
        return Dialect::dropTargets(db, kind);
    // What ANALYZE gathered: a row of sqlite_stat1 per index (or table), which the planner reads.
    QList<DropTarget> r;
    // sqlite_stat1 exists only after ANALYZE has run, and querying it before then would fail.
    if (rows(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'")).isEmpty())
        return r;
    for (const QVariantList &row : rows(db, QStringLiteral("SELECT tbl, idx FROM sqlite_stat1 ORDER BY tbl, idx"))) {
        const QString tablo = row[0].toString();
        const QVariant indeks = row[1];
        // A row with a NULL idx describes the table itself. It is named by the table and deleted
        // with IS NULL, because "= NULL" matches no row.
        r.append({indeks.isNull() ? tablo : indeks.toString(),
                  QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = %1 AND idx %2")
                      .arg(quoted(tablo), indeks.isNull() ? QStringLiteral("IS NULL") : QStringLiteral("= ") + quoted(indeks.toString()))});
    }
    return r;
}

QString SqliteDialect::dropMissing(DropKind kind) const
{
    // ForeignKeys, Procedures and Functions each get a user-facing explanation of why nothing can
    // be dropped. Other kinds return an empty string.
    switch (kind) {
    case DropKind::ForeignKeys:
        return QStringLiteral("SQLite'ta yabancı anahtarlar tablonun tanımının parçasıdır ve tablodan ayrı silinemez; "
                              "bu veritabanında bu işlem yapılamaz.");
    case DropKind::Procedures:
        return QStringLiteral("SQLite'ta saklı prosedür yoktur; bu veritabanında silinecek prosedür bulunmaz.");
    case DropKind::Functions:
        return QStringLiteral("SQLite veritabanında fonksiyon saklanmaz: FN_DATE_STR gibi fonksiyonları program her "
                              "bağlantıda kendisi tanımlar. Bu veritabanında silinecek UDF bulunmaz.");
    default:
        return QString();
    }
}

QString SqliteDialect::dropKept(DropKind kind) const
{
    // Only Indexes gets a note, saying that primary keys stay because they are part of the table
    // definition.
    if (kind != DropKind::Indexes)
        return QString();
    return QStringLiteral("SQLite'ta birincil anahtarlar tablonun tanımının parçasıdır ve silinemez; tabloların birincil "
                          "anahtarları yerinde kalır.");
}

bool SqliteDialect::functionExists(const QSqlDatabase &db, const QString &name) const
{
    // Functions belong to the connection here: prepareConnection registers them on each.
    return !rows(db, QStringLiteral("SELECT 1 FROM pragma_function_list WHERE name = %1 COLLATE NOCASE").arg(quoted(name)))
                .isEmpty();
}
