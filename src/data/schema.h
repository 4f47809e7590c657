#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The database structure, defined once as data. DDL for each backend, the reference structure of the
// structure check and the upgrade statements are all derived from it.
namespace schema {

enum class ColType { Integer, Float, DateTime, Text, Memo, Blob };

struct Column
{
    QString name;
    ColType type;
    int length = 0;   // for Text: the character limit
    bool nullable = true;
};

struct Table
{
    QString name;
    bool identity = true;   // REF numbered by the database
    QList<Column> columns;  // in order, REF first
    const Column *column(QStringView name) const;
};

struct Index
{
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
};

struct Default
{
    QString name;
    QString table;
    QString column;
    QString value;
};

struct PrimaryKey
{
    QString name;
    QString table;
    QString column;
};

struct ForeignKey
{
    QString name;
    QString table;
    QString column;
    QString refTable;
};

// A folded-text search index of PostgreSQL (trigram), on the columns the registers search most.
struct SearchIndex
{
    QString name;
    QString table;
    QString column;
};

struct ViewColumn
{
    QString name;       // column name in the view
    QString expression; // SQL expression over the aliases PT, SC, DN, IY, EK, GN
};

struct Schema
{
    QList<Table> tables; // alphabetical
    QList<Index> indexes;
    QList<Default> defaults;
    QList<PrimaryKey> primaryKeys;
    QList<ForeignKey> foreignKeys;
    QList<SearchIndex> searchIndexes;
    QString viewName;
    QList<ViewColumn> viewColumns;
    QString viewFrom; // FROM clause of the view, with its joins
    QString functionName;
    QString tableStatusName;

    const Table *table(QStringView name) const;
    QList<const Default *> defaultsOf(const QString &table) const;
    const Default *defaultOf(const QString &table, const QString &column) const;
    QList<const ForeignKey *> foreignKeysOf(const QString &table) const;
    QList<const Index *> indexesOf(const QString &table) const;
    const PrimaryKey *primaryKeyOf(const QString &table) const;
    // The type of a column wherever it appears (tables and view); the first table that has it wins.
    const Column *anyColumn(QStringView name) const;
    QString viewSelect() const;
};

const Schema &definition();

// A column that databases made by earlier versions lack; its type is the one of its table's definition.
struct ColumnAddition
{
    QString table;
    QString column;
};

// What brings a database made by an earlier version up to date after an upgrade.
struct PostUpgrade
{
    QList<ColumnAddition> columnAdditions; // in order, each where it is missing, each on its own
    QStringList dataFixes;                 // in order, the first failure stops
};
const PostUpgrade &postUpgradeStatements();

bool isAuditColumn(QStringView name);
// Columns whose values never appear in the audit log (password hashes, enciphered passwords).
bool isSecretColumn(QStringView name);
extern const QStringList auditColumns;

} // namespace schema
