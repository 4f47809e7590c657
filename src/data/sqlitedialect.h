#pragma once
#include "dialect.h"

struct sqlite3;

class SqliteDialect : public Dialect
{
public:
    QString serverType() const override { return QStringLiteral("SQLITE"); }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    void prepareConnection(QSqlDatabase &db) const override;
    QStringList schemaStatements(const schema::Schema &s, bool withSearchIndexes) const override;
    QString columnType(const schema::Column &c) const override;
    QString quotedDate(const QDate &d) const override;
    QString serverNowSql() const override;
    QString quotedSearchStr(const QString &text) const override;
    QString searchExpr(const QString &expr) const override { return expr; }
    bool insertReturnsKeyRow() const override { return false; }
    QStringList tableNames(const QSqlDatabase &db) const override;
    QString fieldExistsSql(const QString &table, const QString &column) const override;
    QString tableStatusSql(const QSqlDatabase &db) const override;
    QString createTempTableSql(const QString &name, const QList<schema::Column> &cols) const override;

    // Registers the Turkish collation TRCI, LIKE and FN_DATE_STR on a raw handle.
    static void registerFunctions(sqlite3 *h);
    static sqlite3 *handle(const QSqlDatabase &db);
};
