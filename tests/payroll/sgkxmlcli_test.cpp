/*
 * Runs the sgk-xml command of the command-line tool against the test database of the golden month
 * and checks its exit code, printed output and written file. Arguments come from the fixture,
 * which picks --pg or --sqlite to match the backend the suite runs on and points --out into a
 * temporary directory the fixture owns. A clean run must reproduce the golden document and its
 * summary. Validation problems still write the file and exit 3, a record left out writes nothing
 * and exits 1, and bad options exit 2 without creating the output.
 */
#include "clicalistir.h"
#include "bildirgeayi.h"

#include <QTemporaryDir>

// vemo-cli sgk-xml over the month of the golden file: the document, the printed checks and the exit codes.

namespace {

using vemotest::CliSonuc;

// Every test goes through here, so all runs use the sgk-xml subcommand; the result carries the
// exit code and both captured streams.
CliSonuc cli(const QStringList &args)
{
    return vemotest::cliCalistir(QStringLiteral("sgk-xml"), args);
}

class SgkXmlCli : public BildirgeAyiTest
{
protected:
    // For PostgreSQL the test database name is turned into a connection string; for SQLite it is
    // passed as it stands.
    QStringList veritabani() const
    {
        return isPg() ? QStringList{QStringLiteral("--pg"), vemotest::pgConnString(db->info().Database)}
                      : QStringList{QStringLiteral("--sqlite"), db->info().Database};
    }
    // A complete valid command for workplace M; tests append to it or change the period to make it
    // fail.
    QStringList secenekler(const QString &cikti, const char *donemKod = "2024/03") const
    {
        return veritabani() + QStringList{QStringLiteral("--donem"), QString::fromLatin1(donemKod),
                                          QStringLiteral("--isyeri"), QStringLiteral("M"), QStringLiteral("--out"), cikti};
    }
    // A fresh directory per test, so each output path starts absent and the QFile::exists checks
    // mean the command did or did not create it.
    QTemporaryDir dir;
};

TEST_P(SgkXmlCli, WritesTheGoldenMonth)
{
    const QString dosya = dir.filePath(QStringLiteral("bildirge.xml"));
    const CliSonuc r = cli(secenekler(dosya));
    // Both streams are printed on failure, since a nonzero code may come with its reason on either
    // one.
    ASSERT_EQ(r.kod, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_EQ(oku(dosya), altin());
    EXPECT_EQ(r.out, QStringLiteral("Bildirge yazıldı: ") + dosya
                         + QStringLiteral(" (5 sigortalı; 01 belgesi, kanun 05510: 4; 02 belgesi, kanun 00000: 1)\n"
                                          "Bildirgeye girmeyen (huzur hakkı bordrosu): Cemile Huzur\n"
                                          "Bildirgeye girmeyen (SGK'dan muaf): Gül Muaf\n"
                                          "Denetim: sorun yok.\n"));
}

TEST_P(SgkXmlCli, ProblemsArePrintedAndTheFileIsWrittenAnyway)
{
    // An invalid TC number, a missing occupation code and zero day multipliers are reported but do
    // not stop writing, hence exit 3 with the bad TCKNO still in the file.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set TC_KIMLIK = '123', MESLEK_KODU = NULL where REF = %1").arg(fatma));
    dm->RunSQL(QStringLiteral("update TBL_PUANTAJ set KZ_CARPAN1 = 0, KZ_CARPAN2 = 0 where SICIL_REF = %1").arg(derya));
    const QString dosya = dir.filePath(QStringLiteral("bildirge.xml"));
    const CliSonuc r = cli(secenekler(dosya));
    EXPECT_EQ(r.kod, 3) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Denetim: SGK'nın kabul etmeyeceği bilgiler var:\n"
                                              "  Derya Yeni: gün sayısı 0, 1 ile 30 arasında olmalı\n"
                                              "  Fatma Eksik: TC kimlik numarası geçersiz (123); meslek kodu yok\n")))
        << r.out.toStdString();
    EXPECT_TRUE(oku(dosya).contains("TCKNO=\"123\""));
}

// A record that should be declared and is not makes the month's file incomplete: nothing is written.
TEST_P(SgkXmlCli, ARecordLeftOutWritesNothing)
{
    // Leaving in February puts the employee outside 01.03–31.03, so his March row cannot be
    // declared and the whole file is refused.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ISTEN_CIKIS_TARIHI = %1 where REF = %2")
                   .arg(dm->QuotedSQLDate(QDate(2024, 2, 20)))
                   .arg(emre));
    const QString dosya = dir.filePath(QStringLiteral("bildirge.xml"));
    const CliSonuc r = cli(secenekler(dosya));
    EXPECT_EQ(r.kod, 1);
    EXPECT_EQ(r.err, QStringLiteral("Bildirge yazılmadı: dönemin 1 puantajı bildirgeye alınamadı.\n"
                                    "  Emre Ayrılan: bildirgeye alınmadı, dönemin aralığında (01.03.2024–31.03.2024) "
                                    "çalışmıyor: işe giriş 01.05.2019, işten çıkış 20.02.2024\n"));
    EXPECT_FALSE(QFile::exists(dosya));
}

TEST_P(SgkXmlCli, RefusalsAndBadOptions)
{
    const QString dosya = dir.filePath(QStringLiteral("yok.xml"));
    struct Case
    {
        const char *name;
        QStringList args;
        int kod;
        // Compared only as a prefix, because some messages, such as the missing database one, go
        // on with a path.
        QString err; // start of the error output
    };
    // Refusals by the data or database exit 1; misuse of the command line exits 2.
    const Case cases[] = {
        {"unknown period", secenekler(dosya, "2024/04"), 1, QStringLiteral("Bildirge yazılamadı: Dönem bulunamadı: 2024/04")},
        {"unknown workplace",
         veritabani() + QStringList{QStringLiteral("--donem"), QStringLiteral("2024/03"), QStringLiteral("--isyeri"),
                                    QStringLiteral("X"), QStringLiteral("--out"), dosya},
         1, QStringLiteral("Bildirge yazılamadı: İşyeri bulunamadı: X")},
        {"no database file",
         {QStringLiteral("--sqlite"), dir.filePath(QStringLiteral("yok.db")), QStringLiteral("--donem"),
          QStringLiteral("2024/03"), QStringLiteral("--isyeri"), QStringLiteral("M"), QStringLiteral("--out"), dosya},
         1, QStringLiteral("Veritabanı dosyası yok: ")},
        {"no output", veritabani() + QStringList{QStringLiteral("--donem"), QStringLiteral("2024/03"),
                                                 QStringLiteral("--isyeri"), QStringLiteral("M")},
         2, QStringLiteral("--out verilmemiş.")},
        {"two databases",
         secenekler(dosya) + (isPg() ? QStringList{QStringLiteral("--sqlite"), QStringLiteral("x.db")}
                                     : QStringList{QStringLiteral("--pg"), QStringLiteral("dbname=x")}),
         2,
         QStringLiteral("Veritabanı olarak --sqlite ya da --pg verilmeli (yalnız biri).")},
        {"an option twice", secenekler(dosya) + QStringList{QStringLiteral("--donem"), QStringLiteral("2024/03")}, 2,
         QStringLiteral("--donem iki kez verilmiş.")},
        {"an unknown option", secenekler(dosya) + QStringList{QStringLiteral("--kanun")}, 2,
         QStringLiteral("Bilinmeyen seçenek: --kanun")},
    };
    for (const Case &c : cases) {
        const CliSonuc r = cli(c.args);
        EXPECT_EQ(r.kod, c.kod) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(c.err)) << c.name << ": " << r.err.toStdString();
        // Every case uses the same yok.xml, so none of them may leave it behind.
        EXPECT_FALSE(QFile::exists(dosya)) << c.name;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("yok.db")))); // not made by trying to open it
}

} // namespace

VEMO_DB_SUITE(SgkXmlCli);
