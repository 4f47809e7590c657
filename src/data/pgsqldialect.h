/*
 * Declares PostgreSQL's implementation of the Dialect interface, which the data module uses to get
 * SQL text, catalogue queries and driver behaviour for PostgreSQL. Most members override Dialect.
 * Short answers such as the driver name, the row-lock clause and the table lock are written
 * inline, and the rest are defined elsewhere. The static statement builders produce
 * PostgreSQL-only DDL: defaults and keys are added to tables after their creation, and the search
 * indexes and functions exist only on this server. The override wrappers for adding keys simply
 * forward to those builders.
 */
#pragma once
#include "dialect.h"

// The catalogue members take an open QSqlDatabase and read the server's own system catalogue,
// while the schema members turn schema definitions into statement text.
class PgSqlDialect : public Dialect
{
public:
    // This is the value the data module stores in DB_DBServerType and compares against.
    QString serverType() const override { return QStringLiteral("PGSQL"); }
    // This is the Qt driver name passed to QSqlDatabase::addDatabase when connecting.
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    void prepareConnection(QSqlDatabase &db) const override;
    QString columnType(const schema::Column &c) const override;
    QString columnDefinition(const schema::Schema &s, const schema::Table &t, const schema::Column &c) const override;
    QString addColumnStatement(const schema::Schema &s, const schema::Table &t, const schema::Column &c) const override;
    QString quotedDate(const QDate &d) const override;
    QString serverNowSql() const override;
    QString startOfDayExpr(const QString &column) const override;
    // The data module appends this to a SELECT in KilitliSorgu, so the selected rows stay locked
    // until the surrounding transaction ends.
    QString rowLockClause() const override { return QStringLiteral(" FOR UPDATE"); }
    // True lets KayitNoktasiYenile release and recreate a save point in one exec call instead of
    // two.
    bool severalStatementsAtOnce() const override { return true; }
    // This lock mode conflicts with itself and with row changes from other sessions, while plain
    // reads continue. Two writers taking it on the same table therefore run one after the other.
    QString tableWriteLockSql(const QString &table) const override
    {
        return QStringLiteral("LOCK TABLE ") + table + QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE");
    }
    QString quotedSearchStr(const QString &text) const override;
    QString searchExpr(const QString &expr) const override;
    QString fieldName(const QString &raw) const override;
    // PostgreSQL can return the inserted row, including its generated key, from the insert itself.
    bool insertReturnsKeyRow() const override { return true; }
    QString nextKeySql(const QString &table, const QString &keyColumn) const override;
    QString takeKeySql(const QString &table, const QString &keyColumn) const override;
    QStringList tableNames(const QSqlDatabase &db) const override;
    QList<CatalogColumn> columns(const QSqlDatabase &db, const QString &table) const override;
    QStringList tablesWithoutRights(const QSqlDatabase &db) const override;
    QString currentRole(const QSqlDatabase &db) const override;
    QList<schema::Index> indexes(const QSqlDatabase &db) const override;
    QList<schema::ForeignKey> foreignKeys(const QSqlDatabase &db) const override;
    QList<schema::PrimaryKey> primaryKeys(const QSqlDatabase &db) const override;
    bool viewExists(const QSqlDatabase &db, const QString &name) const override;
    QStringList viewNames(const QSqlDatabase &db) const override;
    QList<DropTarget> dropTargets(const QSqlDatabase &db, DropKind kind) const override;
    QString dropKept(DropKind kind) const override;
    bool functionExists(const QSqlDatabase &db, const QString &name) const override;
    QString tableStatusSql(const QSqlDatabase &db) const override;
    QString createDatabaseSql(const QString &name) const override;
    QString dropDatabaseSql(const QString &name) const override;
    QString databaseListSql() const override;
    QString databaseExistsSql(const QString &name) const override;
    QStringList userGroupStatements(const QString &group) const override;
    QString addToGroupStatement(const QString &group, const QString &role) const override;

    // The statements only PostgreSQL has: defaults, primary and foreign keys are added to the tables
    // after them, and the folded-text search indexes and the functions are its own.
    static QString defaultStatement(const schema::Default &d);
    static QString primaryKeyStatement(const schema::PrimaryKey &pk);
    QString foreignKeyStatement(const schema::ForeignKey &fk) const;
    static QString searchIndexStatement(const schema::SearchIndex &ix);
    static QString fnDateStrStatement();
    static QString tableStatusStatement();

    // The objects every database needs before its tables: collation, trigram extension, fold function.
    QStringList preambleStatements() const override;
    QStringList searchIndexStatements(const schema::Schema &s) const override;
    QStringList routineStatements(const schema::Schema &s) const override;
    QStringList routineNames(const schema::Schema &s) const override;

    // This is the name of the case-insensitive collation that preambleStatements creates first.
    QString textCollation() const override { return QStringLiteral("tr_ci"); }
    QStringList alterColumnStatements(const schema::Table &t, const schema::Column &c, const QString &defaultValue,
                                      const CatalogColumn &live) const override;
    // The override is kept apart from the static builder, so callers holding a Dialect reach the
    // PostgreSQL text through the interface.
    QString addPrimaryKeyStatement(const schema::PrimaryKey &pk) const override { return primaryKeyStatement(pk); }
    QString addForeignKeyStatement(const schema::ForeignKey &fk) const override { return foreignKeyStatement(fk); }
    QString dropConstraintStatement(const QString &table, const QString &name) const override;

protected:
    // This is protected because only the Dialect machinery calls it when building a whole schema.
    QStringList constraintStatements(const schema::Schema &s) const override;
};
