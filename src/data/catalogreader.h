#pragma once
#include "catalogcolumn.h"
#include "schema.h"

#include <QSqlDatabase>
#include <QStringList>

class Dialect;
class TQonDM;

// The structure of a live database as its catalogue tells it: tables, columns, indexes, keys, the view
// and the function, in the plain structs of the schema so that it compares with schema::definition().
// The questions are the dialect's; this is the one door to them.
class CatalogReader
{
public:
    explicit CatalogReader(TQonDM &dm);
    CatalogReader(const QSqlDatabase &db, const Dialect &dialect);

    QStringList tableNames() const;
    bool hasTable(const QString &name) const;
    QList<CatalogColumn> columns(const QString &table) const; // in order; empty for a missing table
    bool hasColumn(const QString &table, const QString &column) const;
    QList<schema::Index> indexes() const; // made by CREATE INDEX, not those behind a primary key
    QList<schema::ForeignKey> foreignKeys() const;
    QList<schema::PrimaryKey> primaryKeys() const;
    bool viewExists(const QString &name) const;
    bool functionExists(const QString &name) const;
    // The tables are there but the connected role may not use them all: a VemoError in Turkish naming
    // the role and what to ask of the server's administrator. Nothing when they are not there yet.
    void requireTableRights() const;

private:
    QSqlDatabase m_db;
    const Dialect &m_dialect;
};
