/*
 * Tests TVeritabaniYonetimi, which creates, tests, lists and restores databases, once per backend
 * given as the test parameter. The SQLite backend uses files in the Data folder of a temporary
 * program folder, and the PostgreSQL backend uses databases on the test server. The fixture fills
 * parameters as the settings screen does and checks results from outside the service, through file
 * presence, DBExists and TableExists on new connections. It turns a thrown VemoError into its
 * message for comparison. PostgreSQL names are recorded as they are made and dropped in TearDown.
 */
#include "testdb.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "startup/backendconnection.h"
#include "startup/veritabaniyonetimi.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shared by all tests, so that together with the process id every PostgreSQL name made is
// different.
QAtomicInt dbCounter;

// The administration service on one backend: SQLite in a temporary program folder, PostgreSQL on the
// test server under names of its own (a capital and a blank, so that the names are quoted), dropped
// again at the end.
class VeritabaniYonetimiTest : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override
    {
        // Only PostgreSQL runs are skipped, and only when no test server is configured.
        if (isPg() && !vemotest::pgAvailable())
            GTEST_SKIP() << "PostgreSQL test sunucusu yok (VEMO_TEST_PG boş)";
        progDir = prog.path() + u'/';
        // SQLite database names are file names relative to this folder.
        veriKlasoru = progDir + QStringLiteral("Data/");
        yonetim = std::make_unique<TVeritabaniYonetimi>(progDir);
    }
    void TearDown() override
    {
        // yonetim is null when SetUp skipped. Otherwise its connection is closed before the drops
        // below.
        if (yonetim)
            yonetim->BaglantiyiKapat();
        // Each drop has its own connection and swallows failures, so one failed drop neither stops
        // the others nor fails the test.
        for (const QString &name : std::as_const(pgNames)) {
            try {
                TQonDM admin;
                admin.Connect(DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres"))));
                admin.RunSQL(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
            } catch (...) {
            }
        }
    }
    bool isPg() const { return GetParam() == u"pgsql"; }

    // Parameters of a new database, as the screen's boxes give them.
    TDBParams params(const QString &kind)
    {
        TDBParams p;
        // SQLite needs only a file name made from `kind`, for example Yeni.db.
        if (!isPg()) {
            p.DB_DBServerType = QStringLiteral("SQLITE");
            p.DB_AuthType = 1;
            p.DB_Database = kind + QStringLiteral(".db");
            return p;
        }
        const DBConnectionInfo info = DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres")));
        p.DB_DBServerType = QStringLiteral("PGSQL");
        // DB_Host carries the port as host:port. With no port set, the host stands alone.
        p.DB_Host = info.Port > 0 ? info.Host + u':' + QString::number(info.Port) : info.Host;
        p.DB_AuthType = 1;
        p.DB_User = info.User;
        p.DB_Password = info.Password;
        // Blanks and a capital, as in "Vemo Yeni 1234_0" for process 1234 and counter 0, make the
        // name need quoting.
        p.DB_Database = QStringLiteral("Vemo %1 %2_%3")
                            .arg(kind)
                            .arg(QCoreApplication::applicationPid())
                            .arg(dbCounter.fetchAndAddRelaxed(1));
        // Recorded before anything is created, so TearDown drops the database even if the test
        // fails afterwards.
        pgNames << p.DB_Database;
        return p;
    }
    // Whether the database of the parameters is there.
    bool exists(const TDBParams &p)
    {
        // For PostgreSQL the check runs on a connection to the postgres database, so it does not
        // need the checked database to open.
        if (!isPg())
            return QFile::exists(veriKlasoru + p.DB_Database);
        TQonDM admin;
        admin.Connect(DBConnectionInfo::fromPgConnString(vemotest::pgConnString(QStringLiteral("postgres"))));
        return admin.DBExists(p.DB_Database);
    }
    bool hasTable(const TDBParams &p, const QString &table)
    {
        TQonDM dm;
        dm.Connect(ConnectionInfoFromParams(p, progDir));
        return dm.TableExists(table);
    }
    QString write(const QString &name, const QByteArray &content)
    {
        const QString file = prog.path() + u'/' + name;
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return file;
    }
    // Empty when nothing is thrown. Other exception types reach gtest unchanged.
    static QString error(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const VemoError &e) {
            return e.message();
        }
        return QString();
    }

    QTemporaryDir prog;
    QString progDir, veriKlasoru;
    QStringList pgNames;
    std::unique_ptr<TVeritabaniYonetimi> yonetim;
};

// A new database is not listed at first and the server test passes. After its tables are made, it
// has TBL_PERSONEL, passes its own test and is listed. Creating it again throws, and its tables
// stay.
TEST_P(VeritabaniYonetimiTest, CreateTablesTestAndList)
{
    const TDBParams p = params(QStringLiteral("Yeni"));
    EXPECT_FALSE(yonetim->VeritabaniAdlari(p, veriKlasoru).contains(p.DB_Database));
    yonetim->SunucuTest(p);
    yonetim->VeritabaniOlustur(p, veriKlasoru);
    yonetim->TablolariOlustur();
    yonetim->BaglantiyiKapat();
    EXPECT_TRUE(hasTable(p, QStringLiteral("TBL_PERSONEL")));
    EXPECT_NO_THROW(yonetim->VeritabaniTest(p));
    EXPECT_TRUE(yonetim->VeritabaniAdlari(p, veriKlasoru).contains(p.DB_Database));

    // A second time: the database is there already and stays as it is.
    EXPECT_FALSE(error([&] { yonetim->VeritabaniOlustur(p, veriKlasoru); }).isEmpty());
    EXPECT_TRUE(hasTable(p, QStringLiteral("TBL_PERSONEL")));
}

// Empty names and missing backup files are rejected before anything is created. The empty-name
// text differs by backend.
TEST_P(VeritabaniYonetimiTest, MissingNamesAndFiles)
{
    TDBParams adsiz = params(QStringLiteral("Adsiz"));
    adsiz.DB_Database.clear();
    const QString adYok = isPg() ? QStringLiteral("Veritabanı adını yazın.")
                                 : QStringLiteral("Bağlantı ayarlarında veritabanı adı boş.");
    EXPECT_EQ(error([&] { yonetim->VeritabaniOlustur(adsiz, veriKlasoru); }), adYok);
    const QString yedek = write(QStringLiteral("bos.sql"), QByteArray());
    if (isPg()) {
        EXPECT_EQ(error([&] { yonetim->YedektenOlustur(adsiz, veriKlasoru, yedek); }), adYok);
    }

    const TDBParams p = params(QStringLiteral("Yok"));
    // The expected message shows the path with the platform's native separators.
    const QString yedekYok = prog.path() + QStringLiteral("/yok.bak");
    EXPECT_EQ(error([&] { yonetim->YedektenOlustur(p, veriKlasoru, yedekYok); }),
              QStringLiteral("\"%1\" yedek dosyası bulunamadı!").arg(QDir::toNativeSeparators(yedekYok)));
    EXPECT_FALSE(error([&] { yonetim->VeritabaniTest(p); }).isEmpty());
    EXPECT_FALSE(exists(p)); // a test creates nothing
}

// A failed restore leaves no database behind. SQLite rejects any file that is not its backup with
// a fixed message, and the PostgreSQL script fails on its syntax error.
TEST_P(VeritabaniYonetimiTest, FailedRestoreLeavesNoDatabase)
{
    const TDBParams p = params(QStringLiteral("Bozuk"));
    // Not a backup of this backend: for SQLite any other file, for PostgreSQL a script that fails.
    const QString yedek = write(QStringLiteral("bozuk.bak"), "create table BOZUK (A integer;\n");
    const QString hata = error([&] { yonetim->YedektenOlustur(p, veriKlasoru, yedek); });
    EXPECT_FALSE(hata.isEmpty());
    if (!isPg()) {
        EXPECT_EQ(hata, QStringLiteral("\"%1\" bir SQLite veritabanı yedeği değil!").arg(QDir::toNativeSeparators(yedek)));
    }
    EXPECT_FALSE(exists(p)); // so the restore can be repeated
}

// SQLite restores by taking a copy of a database file as the new database, while PostgreSQL runs a
// plain SQL script. The restored table proves either path worked.
TEST_P(VeritabaniYonetimiTest, RestoreOfAScriptOrACopy)
{
    if (!isPg()) {
        // A copy of an SQLite database becomes the new file.
        const TDBParams kaynak = params(QStringLiteral("Kaynak"));
        yonetim->VeritabaniOlustur(kaynak, veriKlasoru);
        yonetim->TablolariOlustur();
        yonetim->BaglantiyiKapat();
        const QString yedek = prog.path() + QStringLiteral("/kopya.bak");
        ASSERT_TRUE(QFile::copy(veriKlasoru + kaynak.DB_Database, yedek));
        const TDBParams p = params(QStringLiteral("Geri"));
        yonetim->YedektenOlustur(p, veriKlasoru, yedek);
        yonetim->BaglantiyiKapat();
        EXPECT_TRUE(hasTable(p, QStringLiteral("TBL_PERSONEL")));
        return;
    }
    // A plain SQL script goes through psql.
    const TDBParams p = params(QStringLiteral("Betik"));
    const QString yedek = write(QStringLiteral("betik.sql"), "create table TBL_BETIK (A integer);\n"
                                                             "insert into TBL_BETIK values (7);\n");
    yonetim->YedektenOlustur(p, veriKlasoru, yedek);
    yonetim->BaglantiyiKapat();
    EXPECT_TRUE(hasTable(p, QStringLiteral("TBL_BETIK")));
}

TEST(VeritabaniYonetimiSqlite, TestOfAFileThatIsNoDatabase)
{
    QTemporaryDir prog;
    TVeritabaniYonetimi yonetim(prog.path() + u'/');
    QDir(prog.path()).mkdir(QStringLiteral("Data"));
    const QString file = prog.path() + QStringLiteral("/Data/Metin.db");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bir veritabanı değil");
    }
    TDBParams p;
    p.DB_DBServerType = QStringLiteral("SQLITE");
    p.DB_Database = QStringLiteral("Metin.db");
    try {
        yonetim.VeritabaniTest(p);
        // Reached only when VeritabaniTest returns without throwing.
        FAIL() << "no error";
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("\"%1\" bir SQLite veritabanı dosyası değil!").arg(QDir::toNativeSeparators(file)));
    }
}

VEMO_DB_SUITE(VeritabaniYonetimiTest);

} // namespace
