// Backups by the engine's own means: a consistent copy while another connection writes, restored by the
// settings screen's restore and compared row by row; the backup screen and vemo-cli yedek.
#include "ekranyardimi.h"
#include "clicalistir.h"
#include "oturumtest.h"
#include "scopedhook.h"

#include "core/ayardeposu.h"
#include "core/verror.h"
#include "data/currentparam.h"
#include "maintenance/yedekleme.h"
#include "maintenance_ui/formyedekf.h"
#include "startup/veritabaniyonetimi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

using namespace vemotest;

namespace {

// Everything a folder holds, hidden files too.
QStringList klasorIcerigi(const QString &klasor)
{
    // Sorting by name makes the result stable, so a folder holding one file compares equal to a
    // one-element list. Hidden and system entries are included so that a leftover hidden file
    // would also make those comparisons fail.
    return QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The names deleted from a folder while `is` runs, as the kernel reports them.
QStringList silinenler(const QString &klasor, const std::function<void()> &is)
{
    // IN_NONBLOCK lets the read loop below end once the queue is drained: read then returns -1
    // instead of waiting. The watch is added before `is` runs, so every deletion made during it is
    // queued.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // IN_DELETE is only raised when a name is unlinked from the watched folder. A rename that
    // lands on an existing name is reported as a move, not a delete, so a replaced file does not
    // appear in the result.
    EXPECT_GE(inotify_add_watch(fd, QFile::encodeName(klasor).constData(), IN_DELETE), 0);
    is();
    QStringList adlar;
    // The alignment lets the cast below read an event header straight from the buffer. One read
    // can return several events packed one after another.
    alignas(inotify_event) char tampon[8192];
    for (ssize_t n; (n = read(fd, tampon, sizeof tampon)) > 0;)
        for (const char *p = tampon; p < tampon + n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(p);
            // Only events that carry a name are collected, so an event with a len of 0 adds
            // nothing.
            if (e->len > 0)
                adlar << QFile::decodeName(e->name);
            // Each record is its header followed by len bytes of name, padding included, so the
            // next record starts after both.
            p += sizeof(inotify_event) + e->len;
        }
    close(fd);
    return adlar;
}

// KlasorDuzelt and the name helpers are checked on their own, with no database or screen involved.
TEST(Yedekleme, FolderAndFileNames)
{
    // A trailing separator is added once and never doubled. An empty folder stays empty; it does
    // not become the current directory.
    EXPECT_EQ(yedekleme::KlasorDuzelt(QStringLiteral("/yedek")), QStringLiteral("/yedek/"));
    EXPECT_EQ(yedekleme::KlasorDuzelt(QStringLiteral("/yedek/")), QStringLiteral("/yedek/"));
    EXPECT_EQ(yedekleme::KlasorDuzelt(QString()), QString());
    // Typed relative to where the program or job runs: kept absolute.
    EXPECT_EQ(yedekleme::KlasorDuzelt(QStringLiteral("yedek")), QDir::currentPath() + QStringLiteral("/yedek/"));
    // The ".." is resolved against the path itself, so "/veri/../yedek" gives "/yedek/".
    EXPECT_EQ(yedekleme::KlasorDuzelt(QStringLiteral("/veri/../yedek")), QStringLiteral("/yedek/"));
    // The name is upper-cased and the time is cut to minutes. For example, 14:05:59 gives "14-05",
    // so backups taken within the same minute share one name.
    EXPECT_EQ(yedekleme::VarsayilanDosyaAdi(QStringLiteral("qdb"), QDateTime(QDate(2025, 3, 3), QTime(14, 5, 59))),
              QStringLiteral("QDB.2025-03-03-14-05.BAK"));
    DBConnectionInfo sqlite;
    sqlite.Database = QStringLiteral("/veri/Bordro.db");
    // For SQLite the database name is the file's base name, without its folder or extension.
    EXPECT_EQ(yedekleme::VeritabaniAdi(sqlite), QStringLiteral("Bordro"));
    DBConnectionInfo pg;
    pg.ServerType = QStringLiteral("PGSQL");
    pg.Database = QStringLiteral("bordro");
    EXPECT_EQ(yedekleme::VeritabaniAdi(pg), QStringLiteral("bordro"));
    pg.Database.clear();
    // A PGSQL connection with no database name falls back to "TAV".
    EXPECT_EQ(yedekleme::VeritabaniAdi(pg), QStringLiteral("TAV"));
}

// The fixture adds a temporary backup folder and a restore step to OturumTest's session.
class YedekTest : public OturumTest
{
protected:
    void isyeriEkle(TDM &d, int no)
    {
        // Each workplace has a distinct code and a name with Turkish letters. The row-by-row
        // comparison therefore also checks that the text survives a backup and restore.
        d.KayitEkle(*d.Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                    {QStringLiteral("K%1").arg(no), QStringLiteral("İşyeri %1 ğüşıöç").arg(no), 20.5});
    }
    // Every column of every workplace, by key.
    static QList<QVector<QVariant>> isyerleri(TDM &d)
    {
        TQuery q(&d);
        // Ordering by REF lines up the backup's rows and the source's rows by index.
        q.SQL = QStringLiteral("select * from TBL_ISYERI order by REF");
        q.Open();
        QList<QVector<QVariant>> r;
        for (int i = 0; i < q.RecordCount(); ++i)
            r << q.Row(i);
        return r;
    }
    // A new database from the backup, as the connection settings screen makes one.
    std::unique_ptr<TDM> geriYukle(const QString &yedek)
    {
        TDBParams p;
        const DBConnectionInfo kaynak = dm->ConnectionInfo();
        // The SQLite target is a bare file name, placed under the Data folder passed below. For
        // PGSQL, a new database is named after the process id so that concurrent runs cannot
        // collide, and that name is kept for TearDown.
        if (!isPg()) {
            p.DB_DBServerType = QStringLiteral("SQLITE");
            p.DB_Database = QStringLiteral("Geri.db");
        } else {
            p.DB_DBServerType = QStringLiteral("PGSQL");
            // The port is appended to the host only when it is positive.
            p.DB_Host = kaynak.Port > 0 ? kaynak.Host + u':' + QString::number(kaynak.Port) : kaynak.Host;
            p.DB_AuthType = 1;
            p.DB_User = kaynak.User;
            p.DB_Password = kaynak.Password;
            p.DB_Database = QStringLiteral("vemo_geri_%1").arg(QCoreApplication::applicationPid());
            m_pgGeri = p.DB_Database;
        }
        TVeritabaniYonetimi yonetim(klasor.path() + u'/');
        yonetim.YedektenOlustur(p, klasor.path() + QStringLiteral("/Data/"), yedek);
        // The management connection is closed before a new TDM opens the same database.
        yonetim.BaglantiyiKapat();
        DBConnectionInfo info = kaynak;
        // For SQLite this must be the same file that YedektenOlustur wrote, under klasor/Data.
        info.Database = isPg() ? p.DB_Database : klasor.path() + QStringLiteral("/Data/Geri.db");
        auto geri = std::make_unique<TDM>();
        geri->Connect(info);
        return geri;
    }
    void TearDown() override
    {
        // m_pgGeri is set only when a PGSQL restore was made, so SQLite runs skip the drop.
        if (!m_pgGeri.isEmpty()) {
            try {
                // WITH (FORCE) drops the database even if sessions are still attached. A failure
                // is swallowed so that cleanup cannot hide the test's own result.
                dm->RunSQL(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgGeri));
            } catch (const VemoError &) {
            }
        }
        OturumTest::TearDown();
    }

    QTemporaryDir klasor;

private:
    QString m_pgGeri;
};

TEST_P(YedekTest, TakenWhileAnotherConnectionWritesAndRestoredRowByRow)
{
    // The database holds 300 rows before the second connection starts writing.
    for (int i = 0; i < 300; ++i)
        isyeriEkle(*dm, i);
    std::atomic<bool> dur = false;
    std::atomic<int> yazilan = 0;
    QString yaziciHatasi;
    // The writer uses a connection of its own and keeps inserting from code 1000 upward until told
    // to stop.
    std::thread yazici([&] {
        try {
            TDM ikinci;
            ikinci.Connect(db->info());
            for (int i = 1000; !dur; ++i) {
                isyeriEkle(ikinci, i);
                ++yazilan;
            }
        } catch (const VemoError &e) {
            yaziciHatasi = e.message();
        }
    });
    // The backup starts only once at least 20 concurrent rows exist, so it is taken mid-write. The
    // wait ends early if the writer has failed.
    while (yazilan < 20 && yaziciHatasi.isEmpty())
        std::this_thread::yield();
    const QString dosya = klasor.path() + QStringLiteral("/TAV.BAK");
    EXPECT_NO_THROW(yedekleme::YedekAl(*dm, dosya));
    const int yedektenSonra = yazilan;
    // At least 20 more rows are written after the backup. Rows that the backup must not contain
    // are therefore guaranteed, which is what makes the strict less-than check below meaningful.
    while (yazilan < yedektenSonra + 20 && yaziciHatasi.isEmpty())
        std::this_thread::yield();
    dur = true;
    yazici.join();
    ASSERT_TRUE(yaziciHatasi.isEmpty()) << yaziciHatasi.toStdString();
    // Neither group nor others may read the backup file.
    EXPECT_EQ(QFile(dosya).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // No temporary file may be left next to the backup.
    EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList{QStringLiteral("TAV.BAK")});

    auto geri = geriYukle(dosya);
    const QList<QVector<QVariant>> yedekteki = isyerleri(*geri);
    const QList<QVector<QVariant>> kaynaktaki = isyerleri(*dm);
    // One moment of the database: the rows written before it, all of them and as they were, none after.
    ASSERT_GE(yedekteki.size(), 320);
    ASSERT_LT(yedekteki.size(), kaynaktaki.size());
    // Every backup row must equal the source row at the same index. Since rows are ordered by REF,
    // the backup is an unchanged prefix of the source.
    for (int i = 0; i < yedekteki.size(); ++i)
        ASSERT_EQ(yedekteki[i], kaynaktaki[i]) << i;
}

TEST_P(YedekTest, FailuresSayWhyAndLeaveNoFile)
{
    // The lambda returns the error's message, or an empty string if the backup succeeded.
    const auto hata = [&](const QString &dosya) {
        try {
            yedekleme::YedekAl(*dm, dosya);
        } catch (const VemoError &e) {
            return e.message();
        }
        return QString();
    };
    const QString yok = klasor.path() + QStringLiteral("/yok");
    // The message quotes the missing folder's path.
    EXPECT_EQ(hata(yok + QStringLiteral("/TAV.BAK")), QStringLiteral("\"%1\" klasörü yok.").arg(yok));
    // A path ending in a separator has no file name.
    EXPECT_EQ(hata(klasor.path() + u'/'), QStringLiteral("Yedek dosyasının adını yazın."));
    // Neither failure leaves anything in the folder.
    EXPECT_TRUE(QDir(klasor.path()).isEmpty());
    // An earlier backup of the same name is replaced only by a verified one, in one step: it is never
    // deleted first, so that a failing rename could not lose both.
    const QString dosya = klasor.path() + QStringLiteral("/TAV.BAK");
    QFile eski(dosya);
    ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
    // The old file holds only 10 bytes, so a size over 1000 afterwards shows that it was replaced.
    eski.write("eski yedek");
    eski.close();
    // Deletions in the folder are recorded only while this backup runs.
    const QStringList silinen = silinenler(klasor.path(), [&] { yedekleme::YedekAl(*dm, dosya); });
    EXPECT_FALSE(silinen.contains(QStringLiteral("TAV.BAK"))) << silinen.join(u' ').toStdString();
    EXPECT_GT(QFileInfo(dosya).size(), 1000);
    EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList{QStringLiteral("TAV.BAK")});
}

TEST_P(YedekTest, ScreenTakesTheBackupAndRemembersTheFolderOnce)
{
    // With no stored folder, the screen proposes one itself, and the first successful backup
    // stores it.
    CurrentParam.Yedek_Klasor.clear();
    QStringList acilan;
    // The hook records the path that would be opened instead of opening it.
    ScopedHook acici(TFormYedekF::KlasorAcici(), [&](const QString &dosya) { acilan << dosya; });
    TFormYedekF f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Yedek Alma"));
    // The proposed name follows VarsayilanDosyaAdi's pattern: name, date, hour and minute, then
    // ".BAK".
    EXPECT_TRUE(f.EditYEDEK_DOSYA->text().contains(QRegularExpression(QStringLiteral("^\\w+\\.\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.BAK$"))))
        << f.EditYEDEK_DOSYA->text().toStdString();
    EXPECT_TRUE(f.EditYEDEK_SON_ALMA->isReadOnly());

    // A folder typed without its separator, a name of our own.
    f.EditYEDEK_KLASOR->clear();
    // The path is typed key by key with no trailing separator; the screen adds one.
    QTest::keyClicks(f.EditYEDEK_KLASOR, klasor.path());
    f.EditYEDEK_DOSYA->clear();
    QTest::keyClicks(f.EditYEDEK_DOSYA, QStringLiteral("ilk.BAK"));
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonYedekAl")), Qt::LeftButton);
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Yedekleme işlemi başarıyla tamamlandı.\n\nŞimdi yedek dosyanızın bulunduğu konum açılacak.")});
    EXPECT_EQ(f.EditYEDEK_KLASOR->text(), klasor.path() + u'/');
    // The opener receives the full path of the backup file, not just the folder.
    EXPECT_EQ(acilan, QStringList{klasor.path() + QStringLiteral("/ilk.BAK")});
    EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList{QStringLiteral("ilk.BAK")});
    EXPECT_FALSE(f.EditYEDEK_SON_ALMA->text().isEmpty());
    // The first backup records its time and, because no folder was stored, the folder as well.
    EXPECT_TRUE(dm->ScalarSQL(QStringLiteral("select YEDEK_SON_ALMA from TBL_PARAM")).isValid());
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select YEDEK_KLASOR from TBL_PARAM")).toString(), klasor.path() + u'/');

    // Another folder: backed up there, the stored one stays until "Kaydet".
    QTemporaryDir baska;
    f.EditYEDEK_KLASOR->setText(baska.path());
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonYedekAl")), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(baska.path() + QStringLiteral("/ilk.BAK")));
    // Backing up to a different folder does not change the stored folder.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select YEDEK_KLASOR from TBL_PARAM")).toString(), klasor.path() + u'/');
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonKlasorKaydet")), Qt::LeftButton);
    EXPECT_EQ(log.bilgi.last(), QStringLiteral("Yedek alma klasörü kaydedildi."));
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select YEDEK_KLASOR from TBL_PARAM")).toString(), baska.path() + u'/');

    // A folder that is not there: the engine's reason, nothing recorded.
    const QVariant sonAlma = dm->ScalarSQL(QStringLiteral("select YEDEK_SON_ALMA from TBL_PARAM"));
    f.EditYEDEK_KLASOR->setText(baska.path() + QStringLiteral("/yok"));
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonYedekAl")), Qt::LeftButton);
    ASSERT_FALSE(log.hata.isEmpty());
    EXPECT_TRUE(log.hata.last().endsWith(QStringLiteral("klasörü yok."))) << log.hata.last().toStdString();
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select YEDEK_SON_ALMA from TBL_PARAM")), sonAlma);

    ResimKaydet(f, QStringLiteral("yedek-alma.png"));
}

TEST_P(YedekTest, ScreenMakesTheProposedFolderOwnerOnly)
{
    // A new account: neither the documents folder nor the proposed folder in it is there yet.
    const QString onerilen = klasor.path() + QStringLiteral("/Belgeler/Vemo Yedek/");
    // The proposed folder is set through the settings store to a path that does not yet exist.
    AyarDeposu()->setValue(QStringLiteral("Software/Qonvera/tav/Yedek/VarsayilanKlasor"), onerilen);
    // The setting is removed when the test ends, whatever its outcome.
    const auto ayariGeriAl = qScopeGuard([] { AyarDeposu()->remove(QStringLiteral("Software/Qonvera/tav/Yedek/VarsayilanKlasor")); });
    CurrentParam.Yedek_Klasor.clear();
    ScopedHook acici(TFormYedekF::KlasorAcici(), [](const QString &) {});
    TFormYedekF f;
    f.show();
    EXPECT_EQ(f.EditYEDEK_KLASOR->text(), onerilen);
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonYedekAl")), Qt::LeftButton);
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'\n').toStdString();
    // The user bits are masked out and only the owner bits are compared. The folder must be owner
    // rwx with no group or other access.
    EXPECT_EQ(QFileInfo(onerilen).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(klasorIcerigi(onerilen), QStringList{f.EditYEDEK_DOSYA->text()});
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select YEDEK_KLASOR from TBL_PARAM")).toString(), onerilen);

    // Any other folder is the user's to make: a typing error does not become a folder.
    const QString baska = klasor.path() + QStringLiteral("/Yedekler/");
    f.EditYEDEK_KLASOR->setText(baska);
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonYedekAl")), Qt::LeftButton);
    // Exactly one error: the first backup raised none.
    ASSERT_EQ(log.hata.size(), 1);
    EXPECT_TRUE(log.hata[0].endsWith(QStringLiteral("klasörü yok."))) << log.hata[0].toStdString();
    // The mistyped folder is not created.
    EXPECT_FALSE(QFileInfo::exists(baska));
}

TEST_P(YedekTest, CommandLineBackupForScheduledJobs)
{
    const DBConnectionInfo info = db->info();
    // The command-line connection arguments depend on the backend under test.
    const QStringList veritabani = isPg() ? QStringList{QStringLiteral("--pg"), pgConnString(info.Database)}
                                          : QStringList{QStringLiteral("--sqlite"), info.Database};
    const CliSonuc r = cliCalistir(QStringLiteral("yedek"), veritabani + QStringList{QStringLiteral("--klasor"), klasor.path()});
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    // Standard output carries the path of the backup that was written.
    const QString dosya = r.out.trimmed();
    EXPECT_TRUE(dosya.startsWith(klasor.path() + u'/')) << dosya.toStdString();
    EXPECT_TRUE(dosya.endsWith(QStringLiteral(".BAK")));
    EXPECT_EQ(klasorIcerigi(klasor.path()), QStringList{QFileInfo(dosya).fileName()});
    // The command line records the backup time in TBL_PARAM just as the screen does.
    EXPECT_TRUE(dm->ScalarSQL(QStringLiteral("select YEDEK_SON_ALMA from TBL_PARAM")).isValid());
    // Leaving out --klasor makes the command end with exit code 2.
    EXPECT_EQ(cliCalistir(QStringLiteral("yedek"), veritabani).kod, 2);
}

TEST_P(YedekTest, CommandLineFolderTypedRelativeIsStoredAbsolute)
{
    const DBConnectionInfo info = db->info();
    const QStringList veritabani = isPg() ? QStringList{QStringLiteral("--pg"), pgConnString(info.Database)}
                                          : QStringList{QStringLiteral("--sqlite"), info.Database};
    // The folder exists only relative to klasor, which is passed below as the working directory.
    ASSERT_TRUE(QDir(klasor.path()).mkdir(QStringLiteral("yedek")));
    const CliSonuc r =
        cliCalistir(QStringLiteral("yedek"), veritabani + QStringList{QStringLiteral("--klasor"), QStringLiteral("yedek")}, klasor.path());
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    const QString yedek = klasor.path() + QStringLiteral("/yedek/");
    // The relative "yedek" is stored as an absolute path with a trailing separator.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select YEDEK_KLASOR from TBL_PARAM")).toString(), yedek);
    EXPECT_EQ(r.out.trimmed(), yedek + klasorIcerigi(yedek).value(0));
    EXPECT_EQ(klasorIcerigi(yedek).size(), 1);
}

// The TEST_P cases above run only through this instantiation.
VEMO_DB_SUITE(YedekTest);

} // namespace
