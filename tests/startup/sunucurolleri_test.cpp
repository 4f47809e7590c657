#include "testdb.h"

#include "core/verror.h"
#include "data/catalogreader.h"
#include "data/dm.h"
#include "startup/veritabaniyonetimi.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QAtomicInt roleCounter;

QString error(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VemoError &e) {
        return e.message();
    }
    return QString();
}

TQonDM &admin(TQonDM &dm)
{
    dm.Connect(DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres"))));
    return dm;
}

// A clerk's own server role beside the owner of the tables, as an office's server has them: a login
// role of its own (a blank and a capital in its name, so that it must be quoted), dropped at the end
// with the databases.
class SunucuRolleriTest : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override
    {
        if (!vemotest::pgAvailable())
            GTEST_SKIP() << "PostgreSQL test sunucusu yok (VEMO_TEST_PG boş)";
        rol = QStringLiteral("Vemo Katip %1_%2").arg(QCoreApplication::applicationPid()).arg(roleCounter.fetchAndAddRelaxed(1));
        TQonDM dm;
        admin(dm).RunSQL(QStringLiteral("CREATE ROLE %1 LOGIN").arg(Dialect::quotedIdent(rol)));
    }
    void TearDown() override
    {
        if (rol.isEmpty())
            return;
        yonetim.BaglantiyiKapat();
        try {
            TQonDM dm;
            admin(dm);
            for (const QString &name : std::as_const(pgNames))
                dm.RunSQL(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Dialect::quotedIdent(name)));
            dm.RunSQL(QStringLiteral("DROP ROLE IF EXISTS %1").arg(Dialect::quotedIdent(rol)));
        } catch (...) {
        }
    }

    // A new database of the owner, made as the settings screen makes it.
    TDBParams yeniVeritabani()
    {
        const DBConnectionInfo info = DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres")));
        TDBParams p;
        p.DB_DBServerType = QStringLiteral("PGSQL");
        p.DB_Host = info.Port > 0 ? info.Host + u':' + QString::number(info.Port) : info.Host;
        p.DB_AuthType = 1;
        p.DB_User = info.User;
        p.DB_Password = info.Password;
        p.DB_Database = QStringLiteral("Vemo Ortak %1_%2").arg(QCoreApplication::applicationPid()).arg(roleCounter.fetchAndAddRelaxed(1));
        pgNames << p.DB_Database;
        yonetim.VeritabaniOlustur(p, QString());
        yonetim.TablolariOlustur();
        yonetim.BaglantiyiKapat();
        return p;
    }
    DBConnectionInfo rolIle(const QString &database) const
    {
        DBConnectionInfo info = DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres")));
        info.Database = database;
        info.User = rol;
        info.Password.clear();
        return info;
    }
    QString izinYok(const QString &database) const
    {
        return QStringLiteral("\"%1\" veritabanında programın tabloları var, ancak \"%2\" rolünün bu tabloları kullanma izni yok")
            .arg(database, rol);
    }

    QTemporaryDir prog;
    TVeritabaniYonetimi yonetim{prog.path() + u'/'};
    QString rol;
    QStringList pgNames;
};

TEST_P(SunucuRolleriTest, ARoleWithoutRightsSeesTheTablesAndIsToldSoInTurkish)
{
    const TDBParams p = yeniVeritabani();
    const DBConnectionInfo info = rolIle(p.DB_Database);

    // The catalogue shows the tables to a role that may not use them: nothing tries to build them again.
    TQonDM plain;
    plain.Connect(info);
    EXPECT_TRUE(plain.TableExists(QStringLiteral("TBL_PERSONEL")));
    EXPECT_TRUE(plain.SchemaExists());
    EXPECT_TRUE(plain.FieldExists(QStringLiteral("TBL_PERSONEL"), QStringLiteral("ADI")));
    EXPECT_TRUE(CatalogReader(plain).viewExists(schema::definition().viewName));
    {
        const QString hata = error([&] { CatalogReader(plain).requireTableRights(); });
        EXPECT_TRUE(hata.startsWith(izinYok(p.DB_Database))) << hata.toStdString();
        EXPECT_TRUE(hata.contains(QStringLiteral("\"vemo_kullanicilar\""))) << hata.toStdString();
    }

    // The program's data module and the settings screen's test say the same.
    TDM dm;
    EXPECT_TRUE(error([&] { dm.Connect(info); }).startsWith(izinYok(p.DB_Database)));
    TDBParams rolunAyarlari = p;
    rolunAyarlari.DB_User = rol;
    rolunAyarlari.DB_Password.clear();
    EXPECT_TRUE(error([&] { yonetim.VeritabaniTest(rolunAyarlari); }).startsWith(izinYok(p.DB_Database)));
}

TEST_P(SunucuRolleriTest, AMemberOfTheUserGroupWorksWithTheTablesAndLaterOnes)
{
    const TDBParams p = yeniVeritabani();
    yonetim.RolGrubaEkle(p, rol);
    yonetim.BaglantiyiKapat();

    TDM dm;
    ASSERT_NO_THROW(dm.Connect(rolIle(p.DB_Database)));
    // The parameter row was written on connecting; a record added takes its key from the database.
    EXPECT_GE(dm.ScalarSQL(QStringLiteral("SELECT count(*) FROM TBL_PARAM")).toInt(), 1);
    dm.RunSQL(QStringLiteral("CREATE TEMP TABLE GECICI (A integer)"));

    // A table the owner adds later (an upgrade) is the group's too.
    {
        TQonDM owner;
        DBConnectionInfo info = DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres")));
        info.Database = p.DB_Database;
        owner.Connect(info);
        owner.RunSQL(QStringLiteral("CREATE TABLE TBL_SONRA (REF serial PRIMARY KEY, A integer)"));
    }
    EXPECT_EQ(dm.RunSQL(QStringLiteral("INSERT INTO TBL_SONRA (A) VALUES (7)")), 1);
    EXPECT_NO_THROW(CatalogReader(dm).requireTableRights());
}

TEST_P(SunucuRolleriTest, AddingAMissingRoleSaysSoInTurkish)
{
    const TDBParams p = yeniVeritabani();
    const QString yok = rol + QStringLiteral(" \"yok\"");
    const QString hata = error([&] { yonetim.RolGrubaEkle(p, yok); });
    EXPECT_TRUE(hata.startsWith(QStringLiteral("Sunucuda \"%1\" adlı rol (kullanıcı) yok.").arg(yok)))
        << hata.toStdString();
    EXPECT_TRUE(hata.contains(QStringLiteral("Sunucunun iletisi: ERROR:"))) << hata.toStdString();
    EXPECT_EQ(error([&] { yonetim.RolGrubaEkle(p, QStringLiteral("  ")); }), QStringLiteral("Gruba eklenecek rolün adını yazın."));
}

INSTANTIATE_TEST_SUITE_P(, SunucuRolleriTest, ::testing::Values(QStringLiteral("pgsql")), ::vemotest::backendName);

} // namespace
