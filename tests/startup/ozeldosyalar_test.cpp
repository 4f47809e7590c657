/*
 * Checks the permission bits given to files by each route that creates a SQLite database or a
 * connection file: the data module, TVeritabaniYonetimi's create and restore, the command-line
 * tool, and WriteTavIni. Each parameterized test runs in a Data folder with mode 0755, expecting
 * files of 0600, and in a setgid, group-shared one with mode 02775, expecting 0660. UsualMask
 * keeps umask 022 for the whole test, so the code under test must narrow the modes itself. A last
 * test reads an unreadable connection file as an ordinary account and checks the error text.
 */
#include "testdb.h"

#include "core/verror.h"
#include "data/qondm.h"
#include "startup/connectionfiles.h"
#include "startup/veritabaniyonetimi.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPhrase = QStringLiteral("xq");

mode_t modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 07777; // no such file: never a wanted mode
    // Only the permission bits are kept, so file type, setgid and sticky bits never take part in
    // the comparison.
    return st.st_mode & 0777;
}

// The usual mask of a desktop session, which would leave new files readable by everyone.
class UsualMask
{
public:
    // umask returns the previous mask, which the destructor restores. The mask is process-wide,
    // not per thread.
    UsualMask() : m_previous(::umask(022)) {}
    ~UsualMask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

TDBParams sqliteParams(const QString &database)
{
    TDBParams p;
    p.DB_DBServerType = QStringLiteral("SQLITE");
    p.DB_AuthType = 1;
    p.DB_Database = database;
    return p;
}

struct TKlasor
{
    // name becomes the test-name suffix, folderMode is given to the Data folder, and fileMode is
    // the mode expected on every file created in it.
    const char *name;
    mode_t folderMode;
    mode_t fileMode;
};

// Every path that creates the database or the connection file, in a private folder and in one
// shared with a group.
class OzelDosyalarTest : public ::testing::TestWithParam<TKlasor>
{
protected:
    void SetUp() override
    {
        dataDir = prog.path() + QStringLiteral("/Data");
        ASSERT_TRUE(QDir().mkdir(dataDir));
        // chmod after mkdir sets the exact bits, setgid included, which mkdir would have passed
        // through the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(dataDir).constData(), GetParam().folderMode), 0);
    }
    QString inData(const QString &name) const { return dataDir + u'/' + name; }

    QTemporaryDir prog;
    QString dataDir;
    // Declared last, so the mask is in force before SetUp makes the folder, and it is restored
    // before the temporary folder is removed.
    UsualMask mask;
};

TEST_P(OzelDosyalarTest, TheDatabaseAndItsWalFilesFromTheDataModule)
{
    const QString file = inData(QStringLiteral("TAV.db"));
    TQonDM dm;
    DBConnectionInfo info;
    info.Database = file;
    dm.Connect(info);
    // The -wal and -shm files are only checked after a write, as noted on that line.
    dm.RunSQL(QStringLiteral("CREATE TABLE T (A integer)")); // a write, so that -wal and -shm are there
    for (const QString &f : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
        EXPECT_EQ(modeOf(f), GetParam().fileMode) << f.toStdString();
}

TEST_P(OzelDosyalarTest, TheDatabaseOfTheSettingsScreenAndOfItsRestore)
{
    TVeritabaniYonetimi yonetim(prog.path() + u'/');
    yonetim.VeritabaniOlustur(sqliteParams(QStringLiteral("Yeni.db")), dataDir);
    yonetim.TablolariOlustur();
    yonetim.BaglantiyiKapat();
    EXPECT_EQ(modeOf(inData(QStringLiteral("Yeni.db"))), GetParam().fileMode);

    // A backup readable by everyone gives its data, not its permissions.
    const QString yedek = prog.path() + QStringLiteral("/yedek.bak");
    ASSERT_TRUE(QFile::copy(inData(QStringLiteral("Yeni.db")), yedek));
    // The backup is widened to 0644 to show that the restored file gets the folder's mode, not the
    // backup's.
    ASSERT_EQ(::chmod(QFile::encodeName(yedek).constData(), 0644), 0);
    yonetim.YedektenOlustur(sqliteParams(QStringLiteral("Geri.db")), dataDir, yedek);
    yonetim.BaglantiyiKapat();
    EXPECT_EQ(modeOf(inData(QStringLiteral("Geri.db"))), GetParam().fileMode);
}

TEST_P(OzelDosyalarTest, TheDatabaseOfTheCommandLine)
{
    const QString file = inData(QStringLiteral("cli.db"));
    QProcess cli;
    cli.start(QStringLiteral(VEMO_CLI_PATH), {QStringLiteral("init-db"), QStringLiteral("--sqlite"), file});
    // -1 waits with no time limit.
    ASSERT_TRUE(cli.waitForFinished(-1));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(modeOf(file), GetParam().fileMode);
}

TEST_P(OzelDosyalarTest, TheConnectionFileNewOrReplacingAWiderOne)
{
    const QString yeni = inData(QStringLiteral("TAV.ini"));
    WriteTavIni(yeni, sqliteParams(QStringLiteral("TAV.db")), kPhrase);
    EXPECT_EQ(modeOf(yeni), GetParam().fileMode);

    const QString eski = inData(QStringLiteral("eski.ini"));
    {
        QFile f(eski);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Connection]\r\n");
    }
    // The old file is widened to 0644 first, so WriteTavIni must narrow an existing file when
    // replacing it, not only set the mode on a new one.
    ASSERT_EQ(::chmod(QFile::encodeName(eski).constData(), 0644), 0);
    WriteTavIni(eski, sqliteParams(QStringLiteral("TAV.db")), kPhrase);
    EXPECT_EQ(modeOf(eski), GetParam().fileMode);
}

// The empty prefix and the name lambda give instance names ending in Kisisel and GrupIleOrtak.
INSTANTIATE_TEST_SUITE_P(, OzelDosyalarTest,
                         ::testing::Values(TKlasor{"Kisisel", 0755, 0600}, TKlasor{"GrupIleOrtak", 02775, 0660}),
                         [](const ::testing::TestParamInfo<TKlasor> &info) { return std::string(info.param.name); });

// Reading as another account. Root reads whatever the permission bits say, so as root the file-system
// identity of this thread becomes an ordinary account's for the read.
class OrdinaryAccount
{
public:
    // setfsuid changes only the identity used for file access checks, and the destructor sets it
    // back to root. A non-root run needs no change, since a file with mode 0 denies even its
    // owner.
    OrdinaryAccount() : m_root(::geteuid() == 0)
    {
        if (m_root)
            ::setfsuid(65534);
    }
    ~OrdinaryAccount()
    {
        if (m_root)
            ::setfsuid(0);
    }

private:
    bool m_root;
};

TEST(ConnectionFileAccess, AFileThatMayNotBeReadSaysSo)
{
    QTemporaryDir dir;
    // The folder stays open to others, so only the file's own mode 0, set after writing, blocks
    // the read.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString ini = dir.path() + QStringLiteral("/TAV.ini");
    WriteTavIni(ini, sqliteParams(QStringLiteral("TAV.db")), kPhrase);
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0), 0);

    TDBParams p;
    QString hata;
    {
        OrdinaryAccount other;
        try {
            ReadTavIni(ini, p, kPhrase);
        } catch (const VemoError &e) {
            hata = e.message();
        }
    }
    EXPECT_EQ(hata, QStringLiteral("\"%1\" dosyası okunamıyor: erişim izni yok").arg(ini));
}

} // namespace
