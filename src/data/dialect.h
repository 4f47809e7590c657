#pragma once
#include "schema.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <memory>

// What differs between the database backends, in one object per backend. Everything else is plain
// SQL that both run.
class Dialect
{
public:
    virtual ~Dialect() = default;

    static std::unique_ptr<Dialect> create(const QString &serverType); // "SQLITE" or "PGSQL"

    virtual QString serverType() const = 0;
    virtual QString qtDriver() const = 0;

    // Run right after a connection opens (SQLite: pragmas, functions, collation).
    virtual void prepareConnection(QSqlDatabase &db) const = 0;

    // Every statement that builds the schema in an empty database, in order.
    virtual QStringList schemaStatements(const schema::Schema &s, bool withSearchIndexes = true) const = 0;
    virtual QString columnType(const schema::Column &c) const = 0;

    // Date literals that compare correctly with stored date-times.
    virtual QString quotedDate(const QDate &d) const = 0;
    QString quotedDateTime(const QDateTime &dt) const;
    virtual QString serverNowSql() const = 0;

    // Turkish search: SearchExpr(x) LIKE (QuotedSearchStr(text)) matches I, İ, ı and i alike.
    virtual QString quotedSearchStr(const QString &text) const = 0;
    virtual QString searchExpr(const QString &expr) const = 0;

    // Values to bind and values read back, for the column's type.
    virtual QVariant toDb(const QVariant &v, schema::ColType type) const;
    virtual QVariant fromDb(const QVariant &v, schema::ColType type) const;
    // Field names as the program spells them (PostgreSQL folds unquoted names to lower case).
    virtual QString fieldName(const QString &raw) const { return raw; }

    // INSERT of the given columns; `returningKey` asks for the new key back in the result.
    virtual QString insertSql(const QString &table, const QStringList &columns, const QString &keyColumn,
                              bool returningKey) const;
    virtual bool insertReturnsKeyRow() const = 0;

    virtual QStringList tableNames(const QSqlDatabase &db) const = 0;
    virtual QString fieldExistsSql(const QString &table, const QString &column) const = 0;
    virtual QString tableStatusSql(const QSqlDatabase &db) const = 0;
    virtual QString createTempTableSql(const QString &name, const QList<schema::Column> &cols) const = 0;

    // The databases of a server. SQLite keeps each database in a file of its own and has no such
    // statements: the texts are empty there.
    virtual QString createDatabaseSql(const QString &name) const { return QString(); }
    virtual QString dropDatabaseSql(const QString &name) const { return QString(); }   // if it exists
    virtual QString databaseListSql() const { return QString(); }                      // one name a row
    virtual QString databaseExistsSql(const QString &name) const { return QString(); } // a row if it does

    static QString quoted(const QString &s);      // an SQL string literal
    static QString quotedIdent(const QString &s); // a quoted identifier ("name")
};
