/*
 * Runs the yapi-kontrol command through cliCalistir against a database that the test builds with
 * an earlier build's structure. Without --uygula the command prints the difference script on
 * standard output and logs on standard error. It then exits with 3 and leaves the database as it
 * was. With --uygula it applies the script and exits with 0, and a later run finds nothing to
 * change. Bad option lists exit with 2 and an unopenable file exits with 1, each with a message on
 * standard error.
 */
#include "clicalistir.h"
#include "yapidb.h"

#include "data/dm.h"

using namespace vemotest;

namespace {

// vemo-cli yapi-kontrol as a scheduled job runs it on a database of an earlier build.
class YapiKontrolCli : public DbTest
{
protected:
    // No schema comes from the fixture; the test installs the earlier structure itself.
    bool withSchema() const override { return false; }
    QStringList baglanti() const
    {
        // Points the command at the same database the fixture opened, so dm sees what the command
        // changed.
        return isPg() ? QStringList{QStringLiteral("--pg"), pgConnString(db->info().Database)}
                      : QStringList{QStringLiteral("--sqlite"), db->info().Database};
    }
};

TEST_P(YapiKontrolCli, PrintsTheScriptAndAppliesItOnlyWhenAsked)
{
    YapiDb::Kur(*dm, YapiDb::OncekiSurum());
    // The stored password must survive the widening, as the check after the applying run shows.
    dm->RunSQL(QStringLiteral("insert into TBL_PERSONEL (TIP, ADI, LOGIN_ID, LOGIN_PASSWORD) values (0, 'Y', 'MANAGER', 'p')"));

    CliSonuc r = cliCalistir(QStringLiteral("yapi-kontrol"), baglanti());
    EXPECT_EQ(r.kod, 3) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("-- TBL_PERSONEL.LOGIN_PASSWORD: uzunluk 50 → 200"))) << r.out.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Database: Target opened.\n"))) << r.err.toStdString();
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PERSONEL"), QStringLiteral("LOGIN_PASSWORD")), 50);

    r = cliCalistir(QStringLiteral("yapi-kontrol"), baglanti() << QStringLiteral("--uygula"));
    EXPECT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Yapı güncellendi: "))) << r.out.toStdString();
    EXPECT_EQ(YapiDb::Uzunluk(*dm, QStringLiteral("TBL_PERSONEL"), QStringLiteral("LOGIN_PASSWORD")), 200);
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select LOGIN_PASSWORD from TBL_PERSONEL")).toString(), QStringLiteral("p"));

    r = cliCalistir(QStringLiteral("yapi-kontrol"), baglanti());
    EXPECT_EQ(r.kod, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Veritabanının yapısı programınkiyle aynı.\n"))) << r.out.toStdString();
}

VEMO_DB_SUITE(YapiKontrolCli);

TEST(YapiKontrolCliSecenekleri, BadOptionsAndAMissingFile)
{
    const struct
    {
        QStringList args;
        int kod;
    } cases[] = {
        {{}, 2},
        {{QStringLiteral("--sqlite"), QStringLiteral("a.db"), QStringLiteral("--uygula"), QStringLiteral("fazla")}, 2},
        {{QStringLiteral("--sqlite"), QStringLiteral("/yok/TAV.db")}, 1},
    };
    for (const auto &c : cases) {
        const CliSonuc r = cliCalistir(QStringLiteral("yapi-kontrol"), c.args);
        EXPECT_EQ(r.kod, c.kod) << c.args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

} // namespace
