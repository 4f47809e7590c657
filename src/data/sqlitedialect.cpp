#include "sqlitedialect.h"
#include "turkishlike.h"

#include "core/fndatestr.h"
#include "core/turkishcase.h"
#include "core/verror.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

QString textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

int trciCompare(void *, int alen, const void *a, int blen, const void *b)
{
    return trtext::compareCIUtf8(static_cast<const char *>(a), alen, static_cast<const char *>(b), blen);
}

void deletePattern(void *p) { delete static_cast<TurkishLikePattern *>(p); }

// like(pattern, text [, escape]): the LIKE operator of every connection.
void likeFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto *pattern = static_cast<TurkishLikePattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        QChar escape;
        if (argc == 3) {
            const QString e = textArg(argv[2]);
            if (e.size() != 1)
                return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            escape = e[0];
        }
        pattern = new TurkishLikePattern(textArg(argv[0]), escape);
        sqlite3_set_auxdata(ctx, 0, pattern, deletePattern);
        pattern = static_cast<TurkishLikePattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) // SQLite may drop the aux data at once; then match with a local copy
            return sqlite3_result_int(ctx, TurkishLikePattern(textArg(argv[0]), escape).matches(textArg(argv[1])));
    }
    sqlite3_result_int(ctx, pattern->matches(textArg(argv[1])) ? 1 : 0);
}

void fnDateStrFunc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString raw = textArg(argv[0]);
    QDate d = QDateTime::fromString(raw, Qt::ISODate).date();
    if (!d.isValid())
        d = QDate::fromString(raw.left(10), Qt::ISODate);
    if (!d.isValid())
        return sqlite3_result_null(ctx);
    const QByteArray r = FnDateStr(d, textArg(argv[1]), QDate::currentDate()).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

void trFoldFunc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QByteArray r = AnsiUpperCaseTr(textArg(argv[0])).replace(u'İ', u'I').toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw VemoError(q.lastError().text());
}

} // namespace

sqlite3 *SqliteDialect::handle(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.constData());
    return nullptr;
}

void SqliteDialect::registerFunctions(sqlite3 *h)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation_v2(h, "TRCI", SQLITE_UTF8, nullptr, trciCompare, nullptr);
    sqlite3_create_function_v2(h, "like", 2, flags, nullptr, likeFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "like", 3, flags, nullptr, likeFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "tr_fold", 1, flags, nullptr, trFoldFunc, nullptr, nullptr, nullptr);
    // Not deterministic: the age depends on today's date.
    sqlite3_create_function_v2(h, "FN_DATE_STR", 2, SQLITE_UTF8, nullptr, fnDateStrFunc, nullptr, nullptr, nullptr);
}

void SqliteDialect::prepareConnection(QSqlDatabase &db) const
{
    sqlite3 *h = handle(db);
    if (!h)
        throw VemoError(QStringLiteral("SQLite bağlantısına erişilemedi."));
    registerFunctions(h);
    exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    exec(db, QStringLiteral("PRAGMA busy_timeout = 30000"));
    exec(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(db, QStringLiteral("PRAGMA synchronous = FULL"));
}

QString SqliteDialect::columnType(const schema::Column &c) const
{
    switch (c.type) {
    case schema::ColType::Integer: return QStringLiteral("INTEGER");
    case schema::ColType::Float: return QStringLiteral("FLOAT");
    case schema::ColType::DateTime: return QStringLiteral("DATETIME");
    case schema::ColType::Text: return QStringLiteral("NVARCHAR(%1) COLLATE TRCI").arg(c.length);
    case schema::ColType::Memo: return QStringLiteral("TEXT COLLATE TRCI");
    case schema::ColType::Blob: return QStringLiteral("BLOB");
    }
    return QString();
}

QStringList SqliteDialect::schemaStatements(const schema::Schema &s, bool) const
{
    QStringList out;
    for (const schema::Table &t : s.tables) {
        QStringList lines;
        const schema::PrimaryKey *pk = s.primaryKeyOf(t.name);
        for (const schema::Column &c : t.columns) {
            if (c.name == u"REF") {
                // A named INTEGER PRIMARY KEY is the row id; AUTOINCREMENT never reuses a deleted key.
                lines << QStringLiteral("  REF INTEGER NOT NULL CONSTRAINT %1 PRIMARY KEY%2")
                             .arg(pk->name, t.identity ? QStringLiteral(" AUTOINCREMENT") : QString());
                continue;
            }
            QString line = QStringLiteral("  ") + c.name + QLatin1Char(' ') + columnType(c)
                           + (c.nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
            if (const schema::Default *d = s.defaultOf(t.name, c.name))
                line += QStringLiteral(" CONSTRAINT ") + d->name + QStringLiteral(" DEFAULT ") + d->value;
            lines << line;
        }
        for (const schema::ForeignKey *fk : s.foreignKeysOf(t.name))
            lines << QStringLiteral("  CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (REF)")
                         .arg(fk->name, fk->column, fk->refTable);
        out << QStringLiteral("CREATE TABLE ") + t.name + QStringLiteral(" (\n") + lines.join(QStringLiteral(",\n"))
                   + QStringLiteral("\n)");
    }
    for (const schema::Index &ix : s.indexes)
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ix.name, ix.table,
                        ix.columns.join(QStringLiteral(", ")));
    out << QStringLiteral("CREATE VIEW ") + s.viewName + QStringLiteral(" AS\n") + s.viewSelect();
    return out;
}

QString SqliteDialect::quotedDate(const QDate &d) const
{
    // Dates are stored as ISO text; midnight in the stored form compares equal to a date-only value.
    return quoted(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00"));
}

QString SqliteDialect::serverNowSql() const
{
    return QStringLiteral("SELECT strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime') AS CurrentDateTime");
}

QString SqliteDialect::quotedSearchStr(const QString &text) const
{
    QString p = AnsiUpperCaseTr(text);
    p.replace(u'İ', u'I');
    p.replace(QLatin1String("I"), QStringLiteral("[Iİıi]"));
    return quoted(p);
}

QStringList SqliteDialect::tableNames(const QSqlDatabase &db) const
{
    return db.tables(QSql::Tables);
}

QString SqliteDialect::fieldExistsSql(const QString &table, const QString &column) const
{
    return QStringLiteral("SELECT 1 AS UZUNLUK FROM pragma_table_info(%1) WHERE name = %2 COLLATE NOCASE")
        .arg(quoted(table), quoted(column));
}

QString SqliteDialect::tableStatusSql(const QSqlDatabase &db) const
{
    QStringList parts;
    const QStringList tables = tableNames(db);
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QString &t = tables[i];
        if (t.startsWith(QLatin1String("sqlite_")))
            continue;
        const QString q = quoted(t);
        parts << QStringLiteral(
                     "SELECT %1 AS ID, %2 AS TableName, (SELECT COUNT(*) FROM %3) AS NoOfRows, "
                     "(SELECT COALESCE(SUM(pgsize), 0) / 1024 FROM dbstat WHERE name = %2) || ' KB' AS DataSpace, "
                     "(SELECT COALESCE(SUM(pgsize), 0) / 1024 FROM dbstat WHERE name IN "
                     "(SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = %2)) || ' KB' AS IDXSpace")
                     .arg(i + 1)
                     .arg(q, t);
    }
    if (parts.isEmpty())
        return QStringLiteral("SELECT 0 AS ID, '' AS TableName, 0 AS NoOfRows, '' AS DataSpace, '' AS IDXSpace "
                              "WHERE 1 = 0");
    return parts.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY NoOfRows DESC");
}

QString SqliteDialect::createTempTableSql(const QString &name, const QList<schema::Column> &cols) const
{
    QStringList defs;
    for (const schema::Column &c : cols)
        defs << c.name + QLatin1Char(' ') + columnType(c);
    return QStringLiteral("CREATE TEMP TABLE ") + name + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
           + QLatin1Char(')');
}
