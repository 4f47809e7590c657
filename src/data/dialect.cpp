#include "dialect.h"
#include "pgsqldialect.h"
#include "sqlitedialect.h"

#include "core/verror.h"

std::unique_ptr<Dialect> Dialect::create(const QString &serverType)
{
    const QString t = serverType.trimmed().toUpper();
    if (t == u"SQLITE")
        return std::make_unique<SqliteDialect>();
    if (t == u"PGSQL")
        return std::make_unique<PgSqlDialect>();
    throw VemoError(QStringLiteral("\"%1\" sunucu türü bu sistemde desteklenmiyor.").arg(serverType));
}

QString Dialect::quoted(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString Dialect::quotedIdent(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString Dialect::quotedDateTime(const QDateTime &dt) const
{
    return quoted(dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
}

QVariant Dialect::toDb(const QVariant &v, schema::ColType type) const
{
    if (v.isNull() || !v.isValid())
        return v;
    switch (type) {
    case schema::ColType::DateTime: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDate)
            dt = v.toDate().startOfDay();
        else if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else
            return v; // already text in the stored form
        return dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    }
    case schema::ColType::Blob:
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
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QString sql;
    if (columns.isEmpty())
        sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
    else
        sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
              + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (returningKey && insertReturnsKeyRow())
        sql += QStringLiteral(" RETURNING ") + keyColumn;
    return sql;
}
