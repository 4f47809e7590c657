/*
 * Adapts the generic Dialect to SQLite: the serialised write model, key generation without
 * RETURNING, Turkish text matching through the TRCI collation, and table rebuilds in place of
 * ALTER for constraints. The inline overrides give fixed SQLite answers, and the rest are
 * implemented in sqlitedialect.cpp.
 */
#pragma once
#include "dialect.h"

struct sqlite3;

class SqliteDialect : public Dialect
{
public:
    QString serverType() const override { return QStringLiteral("SQLITE"); }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    void prepareConnection(QSqlDatabase &db) const override;
    QString columnType(const schema::Column &c) const override;
    QString columnDefinition(const schema::Schema &s, const schema::Table &t, const schema::Column &c) const override;
    QString addColumnStatement(const schema::Schema &s, const schema::Table &t, const schema::Column &c) const override;
    QString quotedDate(const QDate &d) const override;
    QString serverNowSql() const override;
    QString startOfDayExpr(const QString &column) const override;
    // BEGIN IMMEDIATE takes the write lock when the transaction starts, not at its first write.
    QString beginWriteSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    bool singleWriter() const override { return true; }
    QString quotedSearchStr(const QString &text) const override;
    // Folding is handled by the pattern from quotedSearchStr and the TRCI collation, so the
    // expression is returned unchanged.
    QString searchExpr(const QString &expr) const override { return expr; }
    QString turkishOrderExpr(const QString &expr) const override { return u'(' + expr + QStringLiteral(") COLLATE TRCI"); }
    // The key of a new row is computed beforehand with nextKeySql, not read back from the INSERT.
    bool insertReturnsKeyRow() const override { return false; }
    QString nextKeySql(const QString &table, const QString &keyColumn) const override;
    // The write transaction holds the whole database: the next key is the transaction's until it ends.
    QString takeKeySql(const QString &table, const QString &keyColumn) const override { return nextKeySql(table, keyColumn); }
    QStringList tableNames(const QSqlDatabase &db) const override;
    QList<CatalogColumn> columns(const QSqlDatabase &db, const QString &table) const override;
    QList<schema::Index> indexes(const QSqlDatabase &db) const override;
    QList<schema::ForeignKey> foreignKeys(const QSqlDatabase &db) const override;
    QList<schema::PrimaryKey> primaryKeys(const QSqlDatabase &db) const override;
    bool viewExists(const QSqlDatabase &db, const QString &name) const override;
    QStringList viewNames(const QSqlDatabase &db) const override;
    QList<DropTarget> dropTargets(const QSqlDatabase &db, DropKind kind) const override;
    QString dropMissing(DropKind kind) const override;
    QString dropKept(DropKind kind) const override;
    bool functionExists(const QSqlDatabase &db, const QString &name) const override;
    QString tableStatusSql(const QSqlDatabase &db) const override;
    QString textCollation() const override { return QStringLiteral("TRCI"); }
    // Foreign keys exist only inside CREATE TABLE here (see inlineConstraints), so structural
    // changes rebuild tables.
    bool rebuildsTables() const override { return true; }

    // Registers the Turkish collation TRCI, LIKE and FN_DATE_STR on a raw handle.
    static void registerFunctions(sqlite3 *h);
    // Returns null when the connection's driver handle is not a sqlite3 pointer.
    static sqlite3 *handle(const QSqlDatabase &db);

protected:
    QStringList inlineConstraints(const schema::Schema &s, const schema::Table &t) const override;
};
