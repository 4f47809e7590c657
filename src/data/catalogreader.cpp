/*
 * Answers questions about a live database's structure by passing the stored connection to the
 * dialect. Each call asks the catalogue again; nothing is cached. The dialect is held by reference
 * and must outlive the reader.
 */
#include "catalogreader.h"
#include "dialect.h"
#include "qondm.h"

#include "core/verror.h"

// Delegates to the second constructor with the data module's application connection and dialect.
CatalogReader::CatalogReader(TQonDM &dm) : CatalogReader(dm.AppConnection(), dm.dialect()) {}

CatalogReader::CatalogReader(const QSqlDatabase &db, const Dialect &dialect) : m_db(db), m_dialect(dialect) {}

QStringList CatalogReader::tableNames() const
{
    return m_dialect.tableNames(m_db);
}

bool CatalogReader::hasTable(const QString &name) const
{
    // Case-insensitive, so "tbl_applog" finds "TBL_APPLOG".
    return tableNames().contains(name, Qt::CaseInsensitive);
}

QList<CatalogColumn> CatalogReader::columns(const QString &table) const
{
    return m_dialect.columns(m_db, table);
}

bool CatalogReader::hasColumn(const QString &table, const QString &column) const
{
    // Each call fetches the whole column list; a missing table gives an empty list and so false.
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

void CatalogReader::requireTableRights() const
{
    const QStringList denied = m_dialect.tablesWithoutRights(m_db);
    if (denied.isEmpty())
        return;
    // At most three names are shown: five denied tables A to E give "A, B, C ...".
    const QString shown = denied.size() > 3 ? denied.mid(0, 3).join(QStringLiteral(", ")) + QStringLiteral(" ...")
                                            : denied.join(QStringLiteral(", "));
    throw VemoError(QStringLiteral("\"%1\" veritabanında programın tabloları var, ancak \"%2\" rolünün bu tabloları "
                                   "kullanma izni yok (%3). Sunucu yöneticisinden bu rolü programın kullanıcı grubuna "
                                   "(\"%4\") eklemesini isteyin.")
                        .arg(m_db.databaseName(), m_dialect.currentRole(m_db), shown, ProgramUserGroup()));
}
