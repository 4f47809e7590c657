#pragma once
#include "data/muhbaglanti.h"

#include <QSqlDatabase>
#include <QString>

namespace vemotest {

// The throwaway MariaDB of scripts/test (VEMO_TEST_MYSQL: "host:port database user password").
bool mysqlAvailable();
TMuhBaglantiAyari mysqlAyari();

// A fresh accounting database of its own on the throwaway MariaDB, with the fixture tables of the
// accounting application and, on request, the fixture chart of accounts; dropped on destruction.
class TestMuhDb
{
public:
    explicit TestMuhDb(bool withChart = true);
    ~TestMuhDb();
    TestMuhDb(const TestMuhDb &) = delete;
    TestMuhDb &operator=(const TestMuhDb &) = delete;

    TMuhBaglantiAyari ayar() const { return m_ayar; }
    // A connection of the test itself to the fixture database, for setting up and checking.
    QSqlDatabase &db() { return m_db; }
    // Runs one statement on the fixture database; fails the test on an error.
    void exec(const QString &sql);
    // The first column of the first row of a query; null when none.
    QVariant scalar(const QString &sql);
    // Runs the statements of a fixture file (each ends with ";" at the end of a line).
    void runFile(const QString &path);

private:
    TMuhBaglantiAyari m_ayar;
    QString m_connection;
    QSqlDatabase m_db;
};

} // namespace vemotest
