#pragma once
#include "data/dm.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vemotest {

// "sqlite" or "pgsql" (see VEMO_TEST_BACKEND); the PostgreSQL server comes from VEMO_TEST_PG.
bool pgAvailable();
QString pgConnString(const QString &dbname); // VEMO_TEST_PG with dbname replaced

// A fresh database of one backend, with or without the schema, removed again on destruction.
class TestDb
{
public:
    TestDb(const QString &backend, bool withSchema = true);
    ~TestDb();
    DBConnectionInfo info() const { return m_info; }
    QString backend() const { return m_backend; }

private:
    QString m_backend;
    QTemporaryDir m_dir;
    QString m_pgName;
    DBConnectionInfo m_info;
};

// Fixture of the suites that run on both backends: a connected TDM on a fresh database.
class DbTest : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override;
    void TearDown() override;
    virtual bool withSchema() const { return true; }
    bool isPg() const { return GetParam() == u"pgsql"; }

    std::unique_ptr<TestDb> db;
    std::unique_ptr<TDM> dm;
};

std::string backendName(const ::testing::TestParamInfo<QString> &info);

} // namespace vemotest

// Registers a DbTest-derived suite once per backend: Suite.Test/sqlite and Suite.Test/pgsql.
#define VEMO_DB_SUITE(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Values(QStringLiteral("sqlite"), QStringLiteral("pgsql")), \
                             ::vemotest::backendName)

// Prints a QString in gtest messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
