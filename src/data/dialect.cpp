/*
 * Holds the backend-independent half of the Dialect class: the factory, SQL literal quoting, value
 * conversion, INSERT text and the schema DDL walk. Subclasses supply the pure virtual pieces, such
 * as column types and catalogue queries, and override hooks for what only they have.
 * schemaStatements calls the builders in a fixed order, and dropTargets turns the catalogue
 * questions into drop statements. The protected helpers rows and indexesOfRows are shared by the
 * subclasses' catalogue queries.
 */
#include "dialect.h"
#include "pgsqldialect.h"
#include "sqlitedialect.h"

#include "qondm.h"

#include "core/verror.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

std::unique_ptr<Dialect> Dialect::create(const QString &serverType)
{
    // The type is trimmed and upper-cased, so " pgsql " selects PostgreSQL. Any other type, MSSQL
    // included, throws a Turkish VemoError.
    const QString t = serverType.trimmed().toUpper();
    if (t == u"SQLITE")
        return std::make_unique<SqliteDialect>();
    if (t == u"PGSQL")
        return std::make_unique<PgSqlDialect>();
    throw VemoError(QStringLiteral("\"%1\" sunucu türü bu sistemde desteklenmiyor.").arg(serverType));
}

QString Dialect::createTempTableSql(const QString &name, const QList<schema::Column> &cols) const
{
    // Only each column's name and backend type go into the statement. Nullability, defaults and
    // keys are left out.
    QStringList defs;
    for (const schema::Column &c : cols)
        defs << c.name + QLatin1Char(' ') + columnType(c);
    return QStringLiteral("CREATE TEMP TABLE ") + name + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

QString Dialect::quoted(const QString &s)
{
    QString r = s;
    // Single quotes are doubled, so O'Brien becomes 'O''Brien'.
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString Dialect::quotedIdent(const QString &s)
{
    QString r = s;
    // Double quotes are doubled, so a"b becomes "a""b".
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString Dialect::quotedDateTime(const QDateTime &dt) const
{
    // ISO form with a T separator, to the second, with no fraction and no time zone. This is the
    // same text toDb stores.
    return quoted(dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
}

QVariant Dialect::toDb(const QVariant &v, schema::ColType type) const
{
    // NULL and invalid values pass through, so the driver binds SQL NULL.
    if (v.isNull() || !v.isValid())
        return v;
    switch (type) {
    case schema::ColType::DateTime: {
        QDateTime dt;
        // A plain date is stored as the start of its day.
        if (v.typeId() == QMetaType::QDate)
            dt = v.toDate().startOfDay();
        else if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else
            return v; // already text in the stored form
        return dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    }
    case schema::ColType::Blob:
        // The value is forced to bytes, whatever variant type it arrived as.
        return v.toByteArray();
    default:
        return v;
    }
}

QVariant Dialect::fromDb(const QVariant &v, schema::ColType type) const
{
    if (v.isNull())
        return v;
    if (type == schema::ColType::DateTime && v.typeId() == QMetaType::QString) {
        // ISO text is tried first and then the space-separated form. Text that neither parses is
        // returned unchanged as a string.
        QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : v;
    }
    return v;
}

QString Dialect::insertSql(const QString &table, const QStringList &columns, const QString &keyColumn,
                           bool returningKey) const
{
    QStringList marks;
    // One placeholder per column, so table T with columns A, B gives "INSERT INTO T (A, B) VALUES
    // (?, ?)".
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QString sql;
    // With no columns the row takes only defaults.
    if (columns.isEmpty())
        sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
    else
        sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
              + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    // RETURNING is added only where the backend returns the key as a result row.
    if (returningKey && insertReturnsKeyRow())
        sql += QStringLiteral(" RETURNING ") + keyColumn;
    return sql;
}

// ---------------------------------------------------------------- schema DDL

QStringList Dialect::schemaStatements(const schema::Schema &s, bool withSearchIndexes) const
{
    // The order matters: tables before their indexes and constraints, and the view and routines
    // after the tables they read. Search indexes are skipped when the caller asks for that.
    QStringList out = preambleStatements();
    for (const schema::Table &t : s.tables)
        out << createTableStatement(s, t);
    for (const schema::Index &ix : s.indexes)
        out << indexStatement(ix);
    out << constraintStatements(s);
    if (withSearchIndexes)
        out << searchIndexStatements(s);
    out << viewStatement(s);
    out << routineStatements(s);
    return out;
}

QString Dialect::createTableStatement(const schema::Schema &s, const schema::Table &t) const
{
    QStringList lines;
    // Inline constraints follow the columns inside the same parentheses, one per line, separated
    // by commas.
    for (const schema::Column &c : t.columns)
        lines << QStringLiteral("  ") + columnDefinition(s, t, c);
    for (const QString &constraint : inlineConstraints(s, t))
        lines << QStringLiteral("  ") + constraint;
    return QStringLiteral("CREATE TABLE ") + t.name + QStringLiteral(" (\n") + lines.join(QStringLiteral(",\n"))
           + QStringLiteral("\n)");
}

QString Dialect::indexStatement(const schema::Index &ix) const
{
    // For example a unique index IX on T over A, B gives "CREATE UNIQUE INDEX IX ON T (A, B)".
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ix.name, ix.table, ix.columns.join(QStringLiteral(", ")));
}

QString Dialect::foreignKeyDefinition(const schema::ForeignKey &fk) const
{
    // The referenced column is always REF, the tables' key column.
    return QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (REF)").arg(fk.name, fk.column, fk.refTable);
}

QString Dialect::viewStatement(const schema::Schema &s) const
{
    return QStringLiteral("CREATE VIEW ") + s.viewName + QStringLiteral(" AS\n") + s.viewSelect();
}

schema::Column Dialect::addableColumn(const schema::Schema &s, const schema::Table &t, const schema::Column &c)
{
    schema::Column r = c;
    // A column already nullable stays nullable. A NOT NULL column is relaxed when the schema gives
    // it no default for the existing rows.
    r.nullable = c.nullable || !s.defaultOf(t.name, c.name);
    return r;
}

// ---------------------------------------------------------------- catalogue

QList<Dialect::DropTarget> Dialect::dropTargets(const QSqlDatabase &db, DropKind kind) const
{
    struct Eleman
    {
        QString table;
        DropTarget target;
    };
    QList<Eleman> r;
    // The first statement seen for a name is kept, and later ones with that name are dropped.
    QSet<QString> names; // a key of several columns comes once per column
    const auto add = [&](const QString &table, const QString &name, const QString &statement) {
        // An empty statement means the backend cannot drop that object, so it is left out.
        if (!statement.isEmpty() && !names.contains(name)) {
            names.insert(name);
            r.append({table, {name, statement}});
        }
    };
    switch (kind) {
    case DropKind::ForeignKeys:
        for (const schema::ForeignKey &fk : foreignKeys(db))
            add(fk.table, fk.name, dropConstraintStatement(fk.table, fk.name));
        break;
    case DropKind::Indexes:
        // Primary keys count as indexes here and are dropped as constraints.
        for (const schema::PrimaryKey &pk : primaryKeys(db))
            add(pk.table, pk.name, dropConstraintStatement(pk.table, pk.name));
        for (const schema::Index &ix : indexes(db))
            add(ix.table, ix.name, dropIndexStatement(ix.name));
        break;
    case DropKind::Views:
        // Views have no table, so they sort by name alone.
        for (const QString &view : viewNames(db))
            add(QString(), view, dropViewStatement(view));
        break;
    // Procedures, statistics and functions yield nothing here, and a backend that has them
    // overrides this method.
    default:
        break;
    }
    // The sort ignores case, table first and then name. Being stable, it keeps catalogue order for
    // names that differ only in case.
    std::stable_sort(r.begin(), r.end(), [](const Eleman &a, const Eleman &b) {
        return std::pair(a.table.toUpper(), a.target.name.toUpper()) < std::pair(b.table.toUpper(), b.target.name.toUpper());
    });
    QList<DropTarget> out;
    for (const Eleman &e : r)
        out << e.target;
    return out;
}

QList<QVariantList> Dialect::rows(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // Forward-only, because each catalogue result is read once, front to back.
    q.setForwardOnly(true);
    // A failed query raises the database error with the SQL attached.
    if (!q.exec(sql))
        ThrowSqlError(q.lastError(), sql);
    QList<QVariantList> r;
    while (q.next()) {
        QVariantList row;
        // Every column of the row is copied in select order.
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        r << row;
    }
    return r;
}

QList<schema::Index> Dialect::indexesOfRows(const QList<QVariantList> &rows)
{
    QList<schema::Index> r;
    for (const QVariantList &row : rows) {
        const QString name = row[0].toString();
        // Rows with the same index name must be adjacent. A name seen again later would start a
        // second entry.
        if (r.isEmpty() || r.last().name != name)
            r.append({name, row[1].toString(), {}, row[2].toBool()});
        r.last().columns << row[3].toString();
    }
    return r;
}
