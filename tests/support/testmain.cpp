#include "forms/vemouygulama.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

// Test entry of every suite: the offscreen platform, the Turkish locale and the application object the
// program runs with.
// VEMO_TEST_BACKEND=pgsql runs only the PostgreSQL instances of the database suites (and reports the
// run as skipped when no test server is there); sqlite runs everything else.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TVemoUygulama app(argc, argv);
    // Per-user settings (window and grid layouts) go to a folder of this run, not the user's.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray backend = qgetenv("VEMO_TEST_BACKEND");
    if (backend == "pgsql") {
        if (qEnvironmentVariable("VEMO_TEST_PG").isEmpty()) {
            std::printf("PostgreSQL test sunucusu yok (VEMO_TEST_PG boş): PostgreSQL testleri atlandı.\n");
            return 77;
        }
        if (GTEST_FLAG_GET(filter) == "*")
            GTEST_FLAG_SET(filter, "*/pgsql");
    } else if (backend == "sqlite") {
        if (GTEST_FLAG_GET(filter) == "*")
            GTEST_FLAG_SET(filter, "-*/pgsql");
    }
    return RUN_ALL_TESTS();
}
