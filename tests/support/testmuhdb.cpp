/*
 * Gives a test its own MariaDB database, named from the VEMO_TEST_MYSQL base name plus a random
 * suffix. A temporary admin connection to the base database creates it, and then a named
 * connection of its own loads the fixture SQL files. exec and scalar report SQL errors as
 * non-fatal test failures that show the statement. The destructor drops the database and removes
 * the named connection.
 */
#include "testmuhdb.h"

#include "core/verror.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace vemotest {

// Host, database and user must be present; the password field may be missing.
bool mysqlAvailable() { return qEnvironmentVariable("VEMO_TEST_MYSQL").split(u' ', Qt::SkipEmptyParts).size() >= 3; }

TMuhBaglantiAyari mysqlAyari()
{
    const QStringList p = qEnvironmentVariable("VEMO_TEST_MYSQL").split(u' ', Qt::SkipEmptyParts);
    // value() yields an empty string for a missing field, so a three-field setting gives an empty
    // password.
    return {p.value(0), p.value(1), p.value(2), p.value(3)};
}

TestMuhDb::TestMuhDb(bool withChart)
{
    // Twelve hex characters of a UUID make both the database and the connection name distinct
    // between test objects.
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(12);
    m_ayar = mysqlAyari();
    const QString base = m_ayar.Database;
    m_ayar.Database = base + QStringLiteral("_t") + id;
    m_connection = QStringLiteral("TestMuhDb_") + id;
    {
        const QString admin = m_connection + QStringLiteral("_admin");
        {
            TMuhBaglantiAyari a = m_ayar;
            a.Database = base;
            QSqlDatabase db = MuhBaglantisiOlustur(admin, a);
            QSqlQuery q(db);
            // Throwing here ends the constructor, so no destructor runs and nothing needs
            // dropping.
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + m_ayar.Database + QStringLiteral(" CHARACTER SET utf8mb4")))
                throw VemoError(q.lastError().text());
        }
        QSqlDatabase::removeDatabase(admin);
    }
    m_db = MuhBaglantisiOlustur(m_connection, m_ayar);
    // The schema file runs before the optional chart file.
    runFile(QStringLiteral(VEMO_FIXTURES_DIR "/muhasebe/sema.sql"));
    if (withChart)
        runFile(QStringLiteral(VEMO_FIXTURES_DIR "/muhasebe/hesapplani.sql"));
}

TestMuhDb::~TestMuhDb()
{
    QSqlQuery(m_db).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_ayar.Database);
    m_db.close();
    // Clearing the handle before removeDatabase leaves no copy of the connection alive in this
    // object.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

void TestMuhDb::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    // EXPECT rather than ASSERT lets the test continue and report more failures.
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
}

QVariant TestMuhDb::scalar(const QString &sql)
{
    QSqlQuery q(m_db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    // Gives a null QVariant when the query fails or returns no row.
    return q.next() ? q.value(0) : QVariant();
}

void TestMuhDb::runFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw VemoError(QStringLiteral("Dosya okunamadı: ") + path);
    QStringList lines;
    // Lines are collected until one ends with ";", then sent as one statement without the
    // semicolon; "CREATE TABLE a (\n x int\n);" runs as "CREATE TABLE a (\n x int\n)". Whole-line
    // "--" comments are dropped, and text after the last ";" is never run.
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        lines << line;
        if (line.trimmed().endsWith(u';')) {
            exec(lines.join(u'\n').trimmed().chopped(1));
            lines.clear();
        }
    }
}

} // namespace vemotest
