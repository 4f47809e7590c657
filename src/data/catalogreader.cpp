#include "catalogreader.h"
#include "dialect.h"
#include "qondm.h"

CatalogReader::CatalogReader(TQonDM &dm) : CatalogReader(dm.AppConnection(), dm.dialect()) {}

CatalogReader::CatalogReader(const QSqlDatabase &db, const Dialect &dialect) : m_db(db), m_dialect(dialect) {}

QStringList CatalogReader::tableNames() const
{
    return m_dialect.tableNames(m_db);
}

bool CatalogReader::hasTable(const QString &name) const
{
    return tableNames().contains(name, Qt::CaseInsensitive);
}

QList<CatalogColumn> CatalogReader::columns(const QString &table) const
{
    return m_dialect.columns(m_db, table);
}

bool CatalogReader::hasColumn(const QString &table, const QString &column) const
{
    for (const CatalogColumn &c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<schema::Index> CatalogReader::indexes() const
{
    return m_dialect.indexes(m_db);
}

QList<schema::ForeignKey> CatalogReader::foreignKeys() const
{
    return m_dialect.foreignKeys(m_db);
}

QList<schema::PrimaryKey> CatalogReader::primaryKeys() const
{
    return m_dialect.primaryKeys(m_db);
}

bool CatalogReader::viewExists(const QString &name) const
{
    return m_dialect.viewExists(m_db, name);
}

bool CatalogReader::functionExists(const QString &name) const
{
    return m_dialect.functionExists(m_db, name);
}
