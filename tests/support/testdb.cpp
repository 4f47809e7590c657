/*
 * Gives each test a fresh database on SQLite or PostgreSQL and removes it afterwards, together
 * with the gtest fixture built on it. SQLite databases are files in the object's own temporary
 * directory. PostgreSQL databases are created and dropped through an admin connection to the
 * "postgres" database, and are either cloned from VEMO_TEST_PG_TEMPLATE or given the schema by
 * CreateSchema. DbTest::SetUp skips PostgreSQL instances when no server is configured, then builds
 * the TestDb and connects a TDM to it. TearDown releases them in the reverse order.
 */
#include "testdb.h"

#include "data/pgsqldialect.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRegularExpression>

namespace vemotest {

namespace {
// Shared by every TestDb in the process, so that together with the process id each database name
// is distinct; for example, the third PostgreSQL database of process 4242 is vemo_t4242_2.
QAtomicInt dbCounter;
}

bool pgAvailable()
{
    // Any non-empty value counts as a server; its contents are not checked here.
    return !qEnvironmentVariable("VEMO_TEST_PG").isEmpty();
}

QString pgConnString(const QString &dbname)
{
    QString s = qEnvironmentVariable("VEMO_TEST_PG");
    // Removes any dbname token so the given name is the only one; "host=h dbname=x user=u" with
    // "postgres" gives "host=h  user=u dbname=postgres".
    static const QRegularExpression re(QStringLiteral(R"(dbname=\S+)"));
    s.remove(re);
    return s.trimmed() + QStringLiteral(" dbname=") + dbname;
}

std::string backendName(const ::testing::TestParamInfo<QString> &info)
{
    // gtest appends this to the test name, giving Suite.Test/sqlite or Suite.Test/pgsql.
    return info.param.toStdString();
}

TestDb::TestDb(const QString &backend, bool withSchema) : m_backend(backend)
{
    // SQLite needs no server. The file goes away with m_dir, and m_pgName stays empty, so the
    // destructor does nothing.
    if (backend == u"sqlite") {
        m_info.ServerType = QStringLiteral("SQLITE");
        m_info.Database = m_dir.filePath(QStringLiteral("test.db"));
        if (withSchema) {
            TQonDM dm;
            dm.Connect(m_info);
            dm.CreateSchema();
        }
        return;
    }
    m_pgName = QStringLiteral("vemo_t%1_%2").arg(QCoreApplication::applicationPid()).arg(dbCounter.fetchAndAddRelaxed(1));
    TQonDM admin;
    admin.Connect(DBConnectionInfo::fromPgConnString(pgConnString(QStringLiteral("postgres"))));
    // Dropping first keeps a leftover database of the same name from making CREATE fail.
    admin.RunSQL(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgName);
    const QString tpl = qEnvironmentVariable("VEMO_TEST_PG_TEMPLATE");
    if (withSchema && !tpl.isEmpty())
        admin.RunSQL(QStringLiteral("CREATE DATABASE ") + m_pgName + QStringLiteral(" TEMPLATE ") + tpl);
    else
        admin.RunSQL(QStringLiteral("CREATE DATABASE ") + m_pgName);
    m_info = DBConnectionInfo::fromPgConnString(pgConnString(m_pgName));
    // Runs only when no template supplied the schema.
    if (withSchema && tpl.isEmpty()) {
        TQonDM dm;
        dm.Connect(m_info);
        dm.CreateSchema();
    }
}

TestDb::~TestDb()
{
    if (m_pgName.isEmpty())
        return;
    // Every error is swallowed, so a missing server or a failed drop cannot throw out of a
    // destructor.
    try {
        TQonDM admin;
        admin.Connect(DBConnectionInfo::fromPgConnString(pgConnString(QStringLiteral("postgres"))));
        // FORCE drops the database even while sessions are still connected to it.
        admin.RunSQL(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgName + QStringLiteral(" WITH (FORCE)"));
    } catch (...) {
    }
}

void DbTest::SetUp()
{
    if (isPg() && !pgAvailable())
        GTEST_SKIP() << "PostgreSQL test sunucusu yok (VEMO_TEST_PG boş)";
    db = std::make_unique<TestDb>(GetParam(), withSchema());
    dm = std::make_unique<TDM>();
    dm->Connect(db->info());
}

void DbTest::TearDown()
{
    // Releasing dm first closes its connection before TestDb drops the database under it.
    dm.reset();
    db.reset();
}

} // namespace vemotest
