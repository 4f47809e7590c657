#pragma once
#include "catalogcolumn.h"
#include "schema.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <memory>

// The server's group role of the program's users: "Yeni Veritabanı Oluştur" grants it what the program
// needs, and a clerk's own role is made a member of it.
inline QString ProgramUserGroup() { return QStringLiteral("vemo_kullanicilar"); }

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

    // --- schema DDL: one builder per kind of statement

    // Every statement that builds the schema in an empty database, in order. The one walk over the
    // schema: each statement comes from a builder below or from a hook of the backend.
    QStringList schemaStatements(const schema::Schema &s, bool withSearchIndexes = true) const;
    virtual QString columnType(const schema::Column &c) const = 0;
    // One column as its table declares it: name, type, nullability and what the backend keeps inline.
    virtual QString columnDefinition(const schema::Schema &s, const schema::Table &t, const schema::Column &c) const = 0;
    virtual QString createTableStatement(const schema::Schema &s, const schema::Table &t) const;
    virtual QString indexStatement(const schema::Index &ix) const;
    // The named foreign key clause, inside CREATE TABLE or added to the table, as the backend does it.
    virtual QString foreignKeyDefinition(const schema::ForeignKey &fk) const;
    // A column added to a table that may already hold rows: NOT NULL only when the column has a default
    // to give those rows.
    virtual QString addColumnStatement(const schema::Schema &s, const schema::Table &t, const schema::Column &c) const = 0;
    virtual QString viewStatement(const schema::Schema &s) const;

    // Date literals that compare correctly with stored date-times.
    virtual QString quotedDate(const QDate &d) const = 0;
    QString quotedDateTime(const QDateTime &dt) const;
    virtual QString serverNowSql() const = 0;
    // The start of the day of a stored date-time, comparable with the stored values.
    virtual QString startOfDayExpr(const QString &column) const = 0;

    // Transactions that write. SQLite: the statement that opens one holding the write lock from the
    // start, so that a second writer waits out the busy time-out instead of failing when it upgrades
    // a read; empty: the driver's own begin. The clause appended to a SELECT of rows about to be
    // rewritten, so that nobody changes them before the transaction ends (SQLite's write lock covers
    // that already).
    virtual QString beginWriteSql() const { return QString(); }
    virtual QString rowLockClause() const { return QString(); }
    // The statement that keeps other writers of a table waiting until the transaction ends; empty
    // where the write transaction holds the whole database already (SQLite).
    virtual QString tableWriteLockSql(const QString &table) const { return QString(); }
    // One writer for the whole database (SQLite): a long run of short write transactions has to
    // pause now and then, or a writer waiting on another connection never gets its turn.
    virtual bool singleWriter() const { return false; }
    // A statement text without parameters may hold several statements, run in one round trip.
    virtual bool severalStatementsAtOnce() const { return false; }

    // Turkish search: SearchExpr(x) LIKE (QuotedSearchStr(text)) matches I, İ, ı and i alike.
    virtual QString quotedSearchStr(const QString &text) const = 0;
    virtual QString searchExpr(const QString &expr) const = 0;
    // A computed text (a concatenation of columns) ordered by the Turkish rule of the columns
    // themselves; SQLite gives a computed text no collation of its own, PostgreSQL keeps the columns'.
    virtual QString turkishOrderExpr(const QString &expr) const { return expr; }

    // Values to bind and values read back, for the column's type.
    virtual QVariant toDb(const QVariant &v, schema::ColType type) const;
    virtual QVariant fromDb(const QVariant &v, schema::ColType type) const;
    // Field names as the program spells them (PostgreSQL folds unquoted names to lower case).
    virtual QString fieldName(const QString &raw) const { return raw; }

    // INSERT of the given columns; `returningKey` asks for the new key back in the result.
    virtual QString insertSql(const QString &table, const QStringList &columns, const QString &keyColumn,
                              bool returningKey) const;
    virtual bool insertReturnsKeyRow() const = 0;
    // Keys the database numbers (identity tables): the key it will give the next row, to show
    // beforehand (nothing is taken: another connection may get it first), and a key taken for a row
    // that the same write transaction then inserts with it (no other connection gets it). One value.
    virtual QString nextKeySql(const QString &table, const QString &keyColumn) const = 0;
    virtual QString takeKeySql(const QString &table, const QString &keyColumn) const = 0;

    // --- catalogue: the live structure, one question per method (read through CatalogReader)

    virtual QStringList tableNames(const QSqlDatabase &db) const = 0; // the program's tables, no internal ones
    virtual QList<CatalogColumn> columns(const QSqlDatabase &db, const QString &table) const = 0; // in order
    virtual QList<schema::Index> indexes(const QSqlDatabase &db) const = 0; // made by CREATE INDEX
    virtual QList<schema::ForeignKey> foreignKeys(const QSqlDatabase &db) const = 0;
    virtual QList<schema::PrimaryKey> primaryKeys(const QSqlDatabase &db) const = 0;
    virtual bool viewExists(const QSqlDatabase &db, const QString &name) const = 0;
    virtual bool functionExists(const QSqlDatabase &db, const QString &name) const = 0;
    // The tables and sequences the connected role may not fully use, and the role's name. SQLite has
    // no roles: nothing and an empty name.
    virtual QStringList tablesWithoutRights(const QSqlDatabase &db) const { return {}; }
    virtual QString currentRole(const QSqlDatabase &db) const { return {}; }

    virtual QStringList viewNames(const QSqlDatabase &db) const = 0; // by name

    // --- the structure screen's drop-all tools
    enum class DropKind { ForeignKeys, Indexes, Procedures, Statistics, Functions, Views };
    struct DropTarget
    {
        QString name;      // as the catalogue names it
        QString statement; // the statement that drops it
    };
    // The objects of a kind in the program's schema, each with the statement that drops it, by table and
    // name. Foreign keys, indexes (primary keys among them) and views come from the catalogue questions
    // above; a backend adds the kinds only it has.
    virtual QList<DropTarget> dropTargets(const QSqlDatabase &db, DropKind kind) const;
    // Said instead of done, in Turkish: the backend has no object of the kind that could be dropped
    // (dropMissing), or keeps a part of them (dropKept). Empty when it has nothing to say.
    virtual QString dropMissing(DropKind kind) const { return QString(); }
    virtual QString dropKept(DropKind kind) const { return QString(); }

    virtual QString tableStatusSql(const QSqlDatabase &db) const = 0;
    QString createTempTableSql(const QString &name, const QList<schema::Column> &cols) const;

    // The databases of a server. SQLite keeps each database in a file of its own and has no such
    // statements: the texts are empty there.
    virtual QString createDatabaseSql(const QString &name) const { return QString(); }
    virtual QString dropDatabaseSql(const QString &name) const { return QString(); }   // if it exists
    virtual QString databaseListSql() const { return QString(); }                      // one name a row
    virtual QString databaseExistsSql(const QString &name) const { return QString(); } // a row if it does

    // The group role of the program's users on a server: made when missing and given what the program
    // needs in the connected database (connection, temporary tables, the schema's tables, sequences
    // and functions, and the same for objects made later by the role running them). SQLite: none.
    virtual QStringList userGroupStatements(const QString &group) const { return {}; }
    // An existing server role made a member of that group. SQLite: empty.
    virtual QString addToGroupStatement(const QString &group, const QString &role) const { return QString(); }

    static QString quoted(const QString &s);      // an SQL string literal
    static QString quotedIdent(const QString &s); // a quoted identifier ("name")

    // Hooks of the schema walk for what only some backends have; none by default. The structure check
    // runs them too, for what a database lacks.
    // Before the tables (idempotent):
    virtual QStringList preambleStatements() const { return {}; }
    virtual QStringList searchIndexStatements(const schema::Schema &) const { return {}; }
    // After the view (idempotent); the names of what they make, as the catalogue finds them:
    virtual QStringList routineStatements(const schema::Schema &) const { return {}; }
    virtual QStringList routineNames(const schema::Schema &s) const { return {s.functionName}; }

    // --- changes of an existing structure (the structure check's difference script). An empty answer:
    // this backend's ALTER TABLE cannot make the change, and the table is rebuilt instead.
    virtual QString textCollation() const = 0; // of Text and Memo columns, as the catalogue names it
    // Column changes, keys and column order need the table rebuilt (SQLite).
    virtual bool rebuildsTables() const { return false; }
    virtual QStringList alterColumnStatements(const schema::Table &t, const schema::Column &c,
                                              const QString &defaultValue, const CatalogColumn &live) const
    {
        return {};
    }
    virtual QString addPrimaryKeyStatement(const schema::PrimaryKey &pk) const { return {}; }
    virtual QString addForeignKeyStatement(const schema::ForeignKey &fk) const { return {}; }
    virtual QString dropConstraintStatement(const QString &table, const QString &name) const { return {}; }
    QString dropIndexStatement(const QString &name) const { return QStringLiteral("DROP INDEX ") + name; }
    QString dropViewStatement(const QString &name) const { return QStringLiteral("DROP VIEW ") + name; }

protected:
    // In CREATE TABLE, after the columns:
    virtual QStringList inlineConstraints(const schema::Schema &, const schema::Table &) const { return {}; }
    // After the indexes:
    virtual QStringList constraintStatements(const schema::Schema &) const { return {}; }

    // The column an added column becomes: nullable unless its default fills the rows already there.
    static schema::Column addableColumn(const schema::Schema &s, const schema::Table &t, const schema::Column &c);
    // Every row of a catalogue query; a failing query raises the database's error.
    static QList<QVariantList> rows(const QSqlDatabase &db, const QString &sql);
    // Indexes from rows of (index, table, unique, key column), ordered by index and key position.
    static QList<schema::Index> indexesOfRows(const QList<QVariantList> &rows);
};
