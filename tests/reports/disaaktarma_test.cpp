// The exports of the sample: what a reader of each file finds.
#include "ornekrapor.h"
#include "isyerilistesi.h"
#include "paketoku.h"

#include "reports/anahat.h"
#include "reports/disaaktarma.h"
#include "reports/resimyazici.h"
#include "reports/xlsxyazici.h"

#include <QImage>
#include <QPdfDocument>

#include "reports/csvyazici.h"
#include "reports/duzmetinyazici.h"
#include "reports/rapormotoru.h"

#include "core/verror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Pages are separated by form feeds and lines by newlines; each text is placed on the character
// grid by its position on the page.
TEST(DuzMetinYazici, PutsEveryLineWhereItLies)
{
    const QString metin = TDuzMetinYazici().Metin(ornekrapor::sayfalar());
    const QStringList sayfalar = metin.split(u'\f');
    ASSERT_EQ(sayfalar.size(), 2);
    const QStringList satirlar = sayfalar[0].split(u'\n');
    // The title centred on a line of its own (columns 4 to 78); the first row with its cells in order, its amount ending
    // at the right edge of the amount column less the cell's inner margin ((200 - 0.5) mm / 2.54).
    const auto baslik = std::find_if(satirlar.begin(), satirlar.end(),
                                     [](const QString &s) { return s.contains(u"Personel Listesi"); });
    ASSERT_NE(baslik, satirlar.end());
    EXPECT_EQ(baslik->trimmed(), QStringLiteral("Personel Listesi – Örnek Belediyesi"));
    // The title line carries 23 spaces around the centred text in total.
    EXPECT_EQ(baslik->size() - baslik->trimmed().size(), 23);
    const auto bir = std::find_if(satirlar.begin(), satirlar.end(), [](const QString &s) { return s.contains(u"Ayşe Yılmaz"); });
    ASSERT_NE(bir, satirlar.end());
    EXPECT_EQ(bir->simplified(), QStringLiteral("1 Ayşe Yılmaz 17.002,12"));
    EXPECT_EQ(bir->size(), 78);
    // The memo's three lines come on three lines, beside its row's cells on the first.
    const int uc = int(std::find_if(satirlar.begin(), satirlar.end(), [](const QString &s) { return s.contains(u"Fatma Şahin"); })
                       - satirlar.begin());
    EXPECT_TRUE(satirlar[uc].contains(QStringLiteral("Yıl içinde")));
    EXPECT_TRUE(satirlar[uc + 1].trimmed().startsWith(QStringLiteral("çalışması")));
    EXPECT_EQ(satirlar[uc + 2].trimmed(), QStringLiteral("ayında ödenir."));
    // The footer's page number is on the second page.
    EXPECT_TRUE(sayfalar[1].contains(QStringLiteral("Sayfa 2 / 2")));
}

// Records are separated by CRLF and fields by semicolons; one record is written per printed row of
// cells.
TEST(CsvYazici, OneRecordPerRowOfCells)
{
    const QList<TSayfa> sayfalar = ornekrapor::sayfalar();
    const QStringList kayitlar = TCsvYazici().Metin(sayfalar).split(QStringLiteral("\r\n"));
    EXPECT_EQ(kayitlar[0], QStringLiteral("Personel Listesi – Örnek Belediyesi"));
    EXPECT_EQ(kayitlar[1], QStringLiteral("Sıra;Adı Soyadı;Açıklama;Tutar"));
    EXPECT_EQ(kayitlar[2], QStringLiteral("BORDRO TÜRÜ: Sürekli İşçi (21 kişi)"));
    EXPECT_EQ(kayitlar[3], QStringLiteral("1;Ayşe Yılmaz;;17.002,12"));
    EXPECT_EQ(kayitlar[8], QStringLiteral("6;Mustafa Demir;Yemek yardımı;")); // the zero amount is blank
    // The memo holds a bare newline, so splitting on CRLF keeps it inside one quoted field.
    EXPECT_TRUE(kayitlar.contains(QStringLiteral("21;Sevgi Güneş;\"Kısmi süreli çalışır.\nHaftada üç gün.\";41.692,12")));
    // A group total row has just two fields, its caption and its amount.
    EXPECT_TRUE(kayitlar.contains(QStringLiteral("Sürekli İşçi toplamı;593.114,90")));

    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("liste.csv"));
    TCsvYazici().Kaydet(sayfalar, dosya);
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the saved file begins with the UTF-8 byte order mark; Metin's first record above has
    // none.
    EXPECT_TRUE(f.readAll().startsWith("\xEF\xBB\xBF"
                                       "Personel Listesi"));
}

namespace {

// An unreadable file gives an empty array, so the content checks fail rather than the test
// stopping.
QByteArray oku(const QString &dosya)
{
    QFile f(dosya);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DisaAktar, EveryFormatWritesWhatItsReaderFinds)
{
    const QList<TSayfa> sayfalar = ornekrapor::sayfalar();
    ASSERT_EQ(sayfalar.size(), 2);
    // A5 landscape at the pictures' 150 dots per inch.
    const QSize resimBoyutu(int(std::ceil(210 / 25.4 * 150)), int(std::ceil(148 / 25.4 * 150)));
    const auto resim = [&](const QStringList &dosyalar) {
        for (const QString &d : dosyalar) {
            const QImage r(d);
            EXPECT_EQ(r.size(), resimBoyutu) << d.toStdString();
            // A white pixel near the corner shows that the page background is painted.
            EXPECT_EQ(r.pixelColor(2, 2), QColor(Qt::white)) << d.toStdString();
        }
    };
    const auto metinIcerir = [](const QByteArray &veri) {
        const QString s = QString::fromUtf8(veri);
        EXPECT_TRUE(s.contains(QStringLiteral("Ayşe Yılmaz"))) << s.left(300).toStdString();
        // The first group's total amount.
        EXPECT_TRUE(s.contains(QStringLiteral("593.114,90")));
    };
    struct Durum
    {
        TDisaBicim bicim;
        int dosyaSayisi;
        // Receives every file the export wrote, in page order.
        std::function<void(const QStringList &)> denetle;
    } durumlar[] = {
        {TDisaBicim::Pdf, 1,
         [](const QStringList &d) {
             QPdfDocument doc;
             ASSERT_EQ(doc.load(d[0]), QPdfDocument::Error::None);
             EXPECT_EQ(doc.pageCount(), 2);
             EXPECT_TRUE(doc.getAllText(0).text().contains(QStringLiteral("Ayşe Yılmaz")));
             EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("Vemo İnsan Kaynakları ve Bordro"));
             EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Subject).toString(),
                       QStringLiteral("Vemo İnsan Kaynakları ve Bordro Rapor Sistemi"));
         }},
        {TDisaBicim::Xlsx, 1,
         [](const QStringList &d) {
             const auto h = paketoku::hucreler(d[0]);
             EXPECT_EQ(h.value(QStringLiteral("C4")).deger, QStringLiteral("Ayşe Yılmaz"));
         }},
        {TDisaBicim::Csv, 1, [&](const QStringList &d) { metinIcerir(oku(d[0])); }},
        {TDisaBicim::Html, 1,
         [&](const QStringList &d) {
             const QByteArray html = oku(d[0]);
             metinIcerir(html);
             EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
             // One table per page of the report.
             EXPECT_EQ(html.count("<table class=\"sayfa\">"), 2);
             EXPECT_TRUE(html.contains("style=\"font-size:12pt;font-weight:bold;text-align:center;\">Personel Listesi"));
             EXPECT_TRUE(html.contains("text-align:right;border-right:0.20mm solid #000000;border-bottom:0.20mm solid #000000;\">17.002,12</td>"));
         }},
        {TDisaBicim::Odt, 1,
         [&](const QStringList &d) {
             EXPECT_EQ(paketoku::dosya(d[0], "mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
             metinIcerir(paketoku::dosya(d[0], "content.xml"));
         }},
        {TDisaBicim::DuzMetin, 1, [&](const QStringList &d) { metinIcerir(oku(d[0])); }},
        {TDisaBicim::Png, 2, resim},
        {TDisaBicim::Jpeg, 2, resim},
        {TDisaBicim::Tiff, 2, resim},
        {TDisaBicim::Svg, 2,
         [&](const QStringList &d) {
             const QByteArray svg = oku(d[0]);
             EXPECT_TRUE(svg.contains("<svg"));
             EXPECT_TRUE(QString::fromUtf8(svg).contains(QStringLiteral("Ayşe Yılmaz")));
             EXPECT_TRUE(QString::fromUtf8(oku(d[1])).contains(QStringLiteral("Sayfa 2 / 2")));
         }},
    };
    // A format added to DisaBicimleri without a case here fails this check.
    ASSERT_EQ(std::size(durumlar), size_t(DisaBicimleri().size())); // every format of the menu has its case
    // VEMO_RAPOR_DISA_KLASORU keeps the files there, to be looked at by eye.
    QTemporaryDir gecici;
    // When the variable is not set, the files go into a temporary folder that is removed at the
    // end.
    const QDir dir(qEnvironmentVariable("VEMO_RAPOR_DISA_KLASORU", gecici.path()));
    for (const Durum &d : durumlar) {
        const TDisaBicimBilgisi &b = DisaBicimBilgisi(d.bicim);
        SCOPED_TRACE(b.Kod.toStdString());
        const QString dosya = dir.filePath(QStringLiteral("liste.") + b.Uzanti);
        const QStringList yazilan = DisaAktar(d.bicim, sayfalar, dosya, QStringLiteral("Personel Listesi"));
        ASSERT_EQ(yazilan.size(), d.dosyaSayisi);
        // A one-file format keeps the requested name; a format with one file per page numbers its
        // pages from 01 before the extension.
        EXPECT_EQ(yazilan.first(), d.dosyaSayisi == 1 ? dosya : dir.filePath(QStringLiteral("liste-01.") + b.Uzanti));
        for (const QString &y : yazilan)
            EXPECT_GT(QFileInfo(y).size(), 0) << y.toStdString();
        d.denetle(yazilan);
    }
}

// On Linux, a folder under /proc cannot be created, so every format's write fails there and must
// raise a VemoError naming the path.
TEST(DisaAktar, AFolderThatCannotBeWrittenIsNamed)
{
    for (const TDisaBicimBilgisi &b : DisaBicimleri()) {
        SCOPED_TRACE(b.Kod.toStdString());
        const QString dosya = QStringLiteral("/proc/yok/liste.") + b.Uzanti;
        try {
            DisaAktar(b.Bicim, ornekrapor::sayfalar(), dosya, QStringLiteral("Liste"));
            ADD_FAILURE() << "no error";
        } catch (const VemoError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("/proc/yok/liste"))) << e.message().toStdString();
        }
    }
}

TEST(XlsxYazici, NumbersAndDatesStayThemselvesWithTheirFormat)
{
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("liste.xlsx"));
    TXlsxYazici y;
    y.Baslik = QStringLiteral("Personel Listesi");
    y.Kaydet(ornekrapor::sayfalar(), dosya);
    const auto h = paketoku::hucreler(dosya);
    // Title, captions, the group's header, then the rows: one spreadsheet row per printed row. The
    // columns are the left edges of the pages' texts: the check box's text and the page number at
    // their own edges make columns B and E.
    EXPECT_EQ(h.value(QStringLiteral("A1")).deger, QStringLiteral("Personel Listesi – Örnek Belediyesi"));
    EXPECT_FALSE(h.value(QStringLiteral("A1")).sayi);
    EXPECT_EQ(h.value(QStringLiteral("C2")).deger, QStringLiteral("Adı Soyadı"));
    EXPECT_EQ(h.value(QStringLiteral("F2")).deger, QStringLiteral("Tutar"));
    EXPECT_EQ(h.value(QStringLiteral("A3")).deger, QStringLiteral("BORDRO TÜRÜ: Sürekli İşçi (21 kişi)"));
    const paketoku::Hucre sira = h.value(QStringLiteral("A4"));
    EXPECT_TRUE(sira.sayi);
    EXPECT_EQ(sira.deger, QStringLiteral("1"));
    const paketoku::Hucre tutar = h.value(QStringLiteral("F4"));
    EXPECT_TRUE(tutar.sayi);
    EXPECT_DOUBLE_EQ(tutar.deger.toDouble(), 17002.12);
    EXPECT_EQ(tutar.bicim, QStringLiteral("#,##0.00"));
    EXPECT_EQ(h.value(QStringLiteral("C9")).deger, QStringLiteral("Mustafa Demir"));
    EXPECT_FALSE(h.contains(QStringLiteral("F9"))); // zero, printed blank
    // A text with more than its expression stays text.
    EXPECT_FALSE(h.value(QStringLiteral("A3")).sayi);

    // An eight-employee list whose design includes a date column.
    const TTabloVeriKaynagi personel = isyerilistesi::liste(8);
    const TRaporTasarimi t = isyerilistesi::tasarim();
    TRaporMotoru m(t);
    m.KaynakEkle(personel);
    m.DegiskenAta(QStringLiteral("Donem"), QStringLiteral("Aralık 2026"));
    y.Kaydet(m.Hazirla(), dosya);
    const auto h2 = paketoku::hucreler(dosya);
    QList<int> tarihler;
    for (const paketoku::Hucre &c : h2)
        if (c.bicim == u"dd.mm.yyyy" && c.sayi)
            tarihler << c.deger.toInt();
    // One date cell per employee, stored as a number with the date format.
    ASSERT_EQ(tarihler.size(), 8);
    EXPECT_EQ(*std::min_element(tarihler.begin(), tarihler.end()), 39508); // 1 March 2008 as Excel counts days
}

// A leading comma becomes #,##0 grouping, and a quoted literal in single quotes gets double
// quotes. For date formats, "nn" minutes becomes Excel's "mm". An empty format stays empty.
TEST(XlsxYazici, DisplayFormatsBecomeExcelFormats)
{
    const struct
    {
        const char *bicim;
        bool tarih;
        const char *excel;
    } durumlar[] = {
        {",0.00", false, "#,##0.00"},
        {"#,##0.00", false, "#,##0.00"},
        {"0.00", false, "0.00"},
        {",0", false, "#,##0"},
        {",0.00;-,0.00;'sıfır'", false, "#,##0.00;-#,##0.00;\"sıfır\""},
        {"", false, ""},
        {"dd.mm.yyyy", true, "dd.mm.yyyy"},
        {"dd.mm.yyyy hh:nn", true, "dd.mm.yyyy hh:mm"},
        {"d mmmm yyyy", true, "d mmmm yyyy"},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(TXlsxYazici::ExcelBicimi(QString::fromUtf8(d.bicim), d.tarih), QString::fromUtf8(d.excel)) << d.bicim;
}

// The index is zero-based and shown as index + 1. A single page keeps the name. There are at least
// two digits, and more when the page count needs them, as with 140 pages giving three.
TEST(ResimYazici, PagesAreNumberedBeforeTheExtension)
{
    EXPECT_EQ(TResimYazici::SayfaDosyasi(QStringLiteral("/a/liste.png"), 0, 1), QStringLiteral("/a/liste.png"));
    EXPECT_EQ(TResimYazici::SayfaDosyasi(QStringLiteral("/a/liste.png"), 2, 9), QStringLiteral("/a/liste-03.png"));
    EXPECT_EQ(TResimYazici::SayfaDosyasi(QStringLiteral("/a/liste.png"), 4, 140), QStringLiteral("/a/liste-005.png"));
    // The dot in the folder name is not taken for an extension; the number goes at the end.
    EXPECT_EQ(TResimYazici::SayfaDosyasi(QStringLiteral("/a.b/liste"), 0, 2), QStringLiteral("/a.b/liste-01"));
}

TEST(AnaHat, OneEntryPerGroupWhereItsHeaderFirstPrints)
{
    const QList<TAnaHatOgesi> a = RaporAnaHatti(ornekrapor::tasarim(), ornekrapor::sayfalar());
    // The first group's header printed again at the top of page 2 is no new entry.
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].Metin, QStringLiteral("BORDRO TÜRÜ: Sürekli İşçi (21 kişi)"));
    EXPECT_EQ(a[0].Sayfa, 0);
    EXPECT_DOUBLE_EQ(a[0].Ust, 25);
    EXPECT_EQ(a[1].Metin, QStringLiteral("BORDRO TÜRÜ: Geçici İşçi (6 kişi)"));
    EXPECT_EQ(a[1].Sayfa, 1);
    EXPECT_EQ(a[1].Seviye, 0);
    // No pages give no entries.
    EXPECT_TRUE(RaporAnaHatti(ornekrapor::tasarim(), {}).isEmpty());
}
