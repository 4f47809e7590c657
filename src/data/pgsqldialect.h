#pragma once
#include "dialect.h"

class PgSqlDialect : public Dialect
{
public:
    QString serverType() const override { return QStringLiteral("PGSQL"); }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    void prepareConnection(QSqlDatabase &db) const override;
    QStringList schemaStatements(const schema::Schema &s, bool withSearchIndexes) const override;
    QString columnType(const schema::Column &c) const override;
    QString quotedDate(const QDate &d) const override;
    QString serverNowSql() const override;
    QString quotedSearchStr(const QString &text) const override;
    QString searchExpr(const QString &expr) const override;
    QString fieldName(const QString &raw) const override;
    bool insertReturnsKeyRow() const override { return true; }
    QStringList tableNames(const QSqlDatabase &db) const override;
    QString fieldExistsSql(const QString &table, const QString &column) const override;
    QString tableStatusSql(const QSqlDatabase &db) const override;
    QString createTempTableSql(const QString &name, const QList<schema::Column> &cols) const override;
    QString createDatabaseSql(const QString &name) const override;
    QString dropDatabaseSql(const QString &name) const override;
    QString databaseListSql() const override;
    QString databaseExistsSql(const QString &name) const override;

    // The objects every database needs before its tables: collation, trigram extension, fold function.
    static QStringList preambleStatements();
    static QString searchIndexStatement(const schema::SearchIndex &ix);
    static QString fnDateStrStatement();
    static QString tableStatusStatement();
};
