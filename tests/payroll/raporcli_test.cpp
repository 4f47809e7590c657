/*
 * Runs the command-line "report" subcommand through vemotest::cliCalistir against the fixture
 * database. Each test checks its exit code, its standard output or error, and the files it writes.
 * RaporCli turns the fixture's backend into "--pg" or "--sqlite" arguments and adds report and
 * period options. Output files go into a temporary folder owned by the fixture. The tests cover
 * PDF, CSV and XLSX output, the choice of a stored default design, and the exact refusals for bad
 * or empty requests.
 */
#include "clicalistir.h"
#include "puantajraporu.h"

#include <QFile>
#include <QTemporaryDir>

// vemo-cli report over the fixture month on both backends: the files it writes, the design it takes,
// its refusals.

namespace {

using vemotest::CliSonuc;

CliSonuc cli(const QStringList &args)
{
    // Each call puts the subcommand first, so args carries only the options.
    return vemotest::cliCalistir(QStringLiteral("report"), args);
}

QString oku(const QString &dosya)
{
    QFile f(dosya);
    // A file that cannot be opened reads as an empty string, so a missing output fails the
    // comparisons that follow.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class RaporCli : public PuantajRaporuTest
{
protected:
    QStringList veritabani() const
    {
        // PostgreSQL gets a connection string built from the database name; SQLite gets the
        // database file path itself.
        return isPg() ? QStringList{QStringLiteral("--pg"), vemotest::pgConnString(db->info().Database)}
                      : QStringList{QStringLiteral("--sqlite"), db->info().Database};
    }
    QStringList secenekler(const char *rapor, const char *donem = "2024/03") const
    {
        // The period defaults to "2024/03". The report id is passed as text, so the refusal test
        // can give a non-numeric one.
        return veritabani() + QStringList{QStringLiteral("--rapor"), QString::fromLatin1(rapor), QStringLiteral("--donem"),
                                          QString::fromLatin1(donem)};
    }
    QString dosya(const char *ad) const { return dir.filePath(QString::fromLatin1(ad)); }
    // Lives as long as the fixture, so each test's files go away with it.
    QTemporaryDir dir;
};

TEST_P(RaporCli, WritesThePdfAndTheCsvOfThePeriod)
{
    const CliSonuc pdf = cli(secenekler("101") + QStringList{QStringLiteral("--pdf"), dosya("liste.pdf")});
    ASSERT_EQ(pdf.kod, 0) << pdf.err.toStdString();
    // The summary names the design used and the counts: 7 records on 3 pages for report 101.
    EXPECT_EQ(pdf.out, QStringLiteral("Rapor yazıldı: ") + dosya("liste.pdf")
                           + QStringLiteral(" (Puantaj Listesi 1, programın tasarımı; 7 puantaj, 3 sayfa)\n"));
    EXPECT_TRUE(oku(dosya("liste.pdf")).startsWith(QStringLiteral("%PDF-")));

    const CliSonuc csv = cli(secenekler("104") + QStringList{QStringLiteral("--csv"), dosya("banka.csv")});
    ASSERT_EQ(csv.kod, 0) << csv.err.toStdString();
    const QString metin = oku(dosya("banka.csv"));
    for (const char *parca : {"Çamlıbel Belediyesi BANKA ÖDEME LİSTESİ", "Ayşe Yılmaz", "TR330006100519786457841327",
                              "140.578,69", "HİÇ BİR MASRAF ALINMAYACAKTIR"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca;

    // "--isyeri S" limits the bank list to that workplace: its employee is listed and the other
    // workplace's employee is not.
    const CliSonuc sube = cli(secenekler("104") + QStringList{QStringLiteral("--isyeri"), QStringLiteral("S"),
                                                              QStringLiteral("--csv"), dosya("sube.csv")});
    ASSERT_EQ(sube.kod, 0) << sube.err.toStdString();
    EXPECT_TRUE(oku(dosya("sube.csv")).contains(QStringLiteral("Gülşen Işık")));
    EXPECT_FALSE(oku(dosya("sube.csv")).contains(QStringLiteral("Ayşe Yılmaz")));
}

TEST_P(RaporCli, TheStoredDefaultDesignPrints)
{
    // A copy of the built-in design for report 104, told apart by its own note text. It is stored
    // as the default (VARSAYILAN 1) and not the original (ORIJINAL 0).
    TRaporTasarimi kendi = PuantajRaporuYerlesikTasarim(104);
    kendi.MetinAta(QStringLiteral("MemoNot2"), QStringLiteral("Kendi tasarımımız"));
    const int ref = dm->KayitEkle(*dm->RptDsgn,
                                  {QStringLiteral("RAPOR_ID"), QStringLiteral("ADI"), QStringLiteral("DESIGN"),
                                   QStringLiteral("VARSAYILAN"), QStringLiteral("ORIJINAL")},
                                  {104, QStringLiteral("Kendi"), kendi.XmlYaz(), 1, 0})
                          .toInt();
    const CliSonuc r = cli(secenekler("104") + QStringList{QStringLiteral("--xlsx"), dosya("banka.xlsx")});
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    // The output must name the stored design by its record number. The design table must still
    // hold only the row inserted above.
    EXPECT_TRUE(r.out.contains(QStringLiteral("kayıtlı varsayılan tasarım (kayıt %1)").arg(ref))) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(dosya("banka.xlsx")));
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select count(*) from TBL_RPTDSGN")).toInt(), 1); // only read
}

TEST_P(RaporCli, RefusalsAndAnEmptyReport)
{
    // Workplace "B" has no employees, which makes the last case an empty report.
    isyeriEkle("B"); // no employees
    struct Case
    {
        const char *name;
        QStringList args;
        int kod;
        QString cikti; // start of the error output, or of the output when it succeeds
    };
    const QStringList pdf = {QStringLiteral("--pdf"), dosya("r.pdf")};
    // Exit code 1 means a failure while preparing the report (unknown period or workplace) and 2 a
    // rejected argument. Code 0 is success, even when the report is empty and a warning follows.
    // Only the start of each message is compared, so "bir" matches whatever the message adds after
    // the id.
    const Case cases[] = {
        {"unknown period", secenekler("101", "2025/01") + pdf, 1,
         QStringLiteral("Rapor yazılamadı: Dönem bulunamadı: 2025/01")},
        {"unknown report id", secenekler("108") + pdf, 2,
         QStringLiteral("Bilinmeyen rapor numarası: 108 (101 ile 107 arası olmalı).")},
        {"report id not a number", secenekler("bir") + pdf, 2, QStringLiteral("Bilinmeyen rapor numarası: bir")},
        {"no output", secenekler("101"), 2, QStringLiteral("Çıktı için --pdf, --xlsx ya da --csv")},
        {"two outputs", secenekler("101") + pdf + QStringList{QStringLiteral("--csv"), dosya("r.csv")}, 2,
         QStringLiteral("Çıktı için --pdf, --xlsx ya da --csv")},
        {"unknown workplace", secenekler("101") + QStringList{QStringLiteral("--isyeri"), QStringLiteral("X")} + pdf, 1,
         QStringLiteral("Rapor yazılamadı: İşyeri bulunamadı: X")},
        {"no rows", secenekler("106") + QStringList{QStringLiteral("--isyeri"), QStringLiteral("B")} + pdf, 0,
         QStringLiteral("Rapor yazıldı: ") + dosya("r.pdf")
             + QStringLiteral(" (SGK Listesi, programın tasarımı; 0 puantaj, 1 sayfa)\n"
                              "Uyarı: seçilen ölçütlere uyan puantaj yok; rapor boş.\n")},
    };
    for (const Case &c : cases) {
        const CliSonuc r = cli(c.args);
        EXPECT_EQ(r.kod, c.kod) << c.name << ": " << r.err.toStdString();
        // Successful runs are checked on standard output, refusals on standard error.
        EXPECT_TRUE((c.kod == 0 ? r.out : r.err).startsWith(c.cikti)) << c.name << ": " << r.out.toStdString() << r.err.toStdString();
    }
}

// Runs the suite once per database backend.
VEMO_DB_SUITE(RaporCli);

} // namespace
