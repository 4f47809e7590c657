// Reading the first sheet of an .xlsx workbook cell for cell: a workbook written by libxlsxwriter, one
// put together by hand with what Excel also writes (inline and rich strings, the 1904 date system,
// custom formats, rows and cells without references), and files that are no workbook.
#include "core/verror.h"
#include "maintenance/xlsxokuyucu.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

namespace {

// Runs the reader only for its failure: it returns the message of the VemoError thrown, or the
// text "<hata yok>" when the read succeeds, so a test that expects an error fails showing that
// text. Any other exception escapes to the test.
QString hata(const QString &dosya)
{
    try {
        XlsxIlkSayfaOku(dosya);
    } catch (const VemoError &e) {
        return e.message();
    }
    return QStringLiteral("<hata yok>");
}

// A zip of the given parts, as a workbook is one.
void zipYaz(const QString &dosya, const QList<std::pair<const char *, QByteArray>> &parcalar)
{
    zipFile z = zipOpen(QFile::encodeName(dosya).constData(), APPEND_STATUS_CREATE);
    // Inside this void helper an ASSERT returns only from the helper. The calling test goes on and
    // then fails when it reads the incomplete file.
    ASSERT_NE(z, nullptr);
    for (const auto &[ad, icerik] : parcalar) {
        // Zeroed, so each part carries a zero date and no file attributes.
        zip_fileinfo bilgi{};
        ASSERT_EQ(zipOpenNewFileInZip(z, ad, &bilgi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION), ZIP_OK);
        zipWriteInFileInZip(z, icerik.constData(), unsigned(icerik.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
}

// Workbook part for the hand-built files. The 1904 date flag is set, and the first sheet, the one
// that is read, is "Liste" with r:id rId7.
const QByteArray kitap1904 = R"(<?xml version="1.0"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="1"/><sheets><sheet name="Liste" sheetId="1" r:id="rId7"/><sheet name="Iki" sheetId="2" r:id="rId8"/></sheets></workbook>)";
// rId8 is listed before rId7, so the reader must find the first sheet by its r:id and not by
// relationship order. rId7's target is absolute from the package root, while rId8's is relative to
// xl/.
const QByteArray iliskiler = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId8" Type="worksheet" Target="worksheets/sheet2.xml"/>
<Relationship Id="rId7" Type="worksheet" Target="/xl/worksheets/liste.xml"/></Relationships>)";

class Xlsx : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary directory, which is removed with the fixture; yol names a
    // file inside it.
    QString yol(const char *ad) { return klasor.filePath(QString::fromLatin1(ad)); }
    QTemporaryDir klasor;
};

TEST_F(Xlsx, AWorkbookWrittenByLibxlsxwriterCellForCell)
{
    const QByteArray dosya = QFile::encodeName(yol("personel.xlsx"));
    lxw_workbook *wb = workbook_new(dosya.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Personel");
    // A second sheet with a non-ASCII name, which the reader must leave unread.
    workbook_add_worksheet(wb, "Diğer");
    lxw_format *tarih = workbook_add_format(wb);
    format_set_num_format(tarih, "dd.mm.yyyy");
    lxw_format *tutar = workbook_add_format(wb);
    format_set_num_format(tutar, "#,##0.00");
    const char *basliklar[] = {"KOD", "ADI", "UCRET", "ISE_GIRIS_TARIHI", "EMEKLI"};
    for (int c = 0; c < 5; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), basliklar[c], nullptr);
    worksheet_write_string(ws, 1, 0, "S0001", nullptr);
    worksheet_write_string(ws, 1, 1, "Ayşe Çağlar", nullptr);
    worksheet_write_number(ws, 1, 2, 12345.67, tutar);
    // 13:30 is written under a date-only format, and the reader still returns the time of day.
    lxw_datetime gun = {2024, 3, 15, 13, 30, 0};
    worksheet_write_datetime(ws, 1, 3, &gun, tarih);
    worksheet_write_boolean(ws, 1, 4, 1, nullptr);
    worksheet_write_string(ws, 2, 0, "S0002", nullptr); // a row with gaps
    worksheet_write_number(ws, 2, 2, -0.5, nullptr);
    worksheet_write_string(ws, 4, 1, "Son", nullptr); // an empty row before it
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    const TCalismaSayfasi s = XlsxIlkSayfaOku(yol("personel.xlsx"));
    EXPECT_EQ(s.Ad, QStringLiteral("Personel"));
    // The width comes from the widest row, the five headers. Rows run up to the last written one,
    // index 4, so the count is 5 including the unwritten row 3.
    EXPECT_EQ(s.SutunSayisi, 5);
    ASSERT_EQ(s.Satirlar.size(), 5);
    EXPECT_EQ(s.Satirlar[0][3], QVariant(QStringLiteral("ISE_GIRIS_TARIHI")));
    EXPECT_EQ(s.Satirlar[1][1], QVariant(QStringLiteral("Ayşe Çağlar")));
    EXPECT_EQ(s.Satirlar[1][2], QVariant(12345.67));
    EXPECT_EQ(s.Satirlar[1][3], QVariant(QDateTime(QDate(2024, 3, 15), QTime(13, 30))));
    EXPECT_EQ(s.Satirlar[1][4], QVariant(true));
    // Cells missing between or after the written ones come back as null QVariants, so each row is
    // padded to the column count.
    EXPECT_EQ(s.Satirlar[2], (QVector<QVariant>{QStringLiteral("S0002"), QVariant(), -0.5, QVariant(), QVariant()}));
    EXPECT_EQ(s.Satirlar[3], QVector<QVariant>(5));
    EXPECT_EQ(s.Satirlar[4][1], QVariant(QStringLiteral("Son")));
}

TEST_F(Xlsx, WhatExcelWritesBesides)
{
    // cellXfs index 0 uses format 0 and index 1 uses built-in 14. Index 2 uses custom 164, whose
    // letter d stands only inside a quoted literal. Index 3 uses custom 165, with a colour bracket
    // and an escaped dash. Cells pick these through their s index.
    const QByteArray stiller = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts><numFmt numFmtId="164" formatCode="&quot;dosya&quot; 0"/><numFmt numFmtId="165" formatCode="[Red]yyyy\-mm"/></numFmts>
<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>)";
    // Entry 0 is plain. Entry 1 is rich text in two runs that join into "zengin metin", and its
    // rPh reading text must not be added.
    const QByteArray ortak = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>düz</t></si><si><r><t>zengin </t></r><r><rPr><b/></rPr><t>metin</t></r><rPh><t>okunuş</t></rPh></si></sst>)";
    // The first row and most cells carry no r, so they take the next row or column. After B3 the
    // cells fall on C3 to F3, which gives six columns, A to F.
    const QByteArray sayfa = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row><c t="inlineStr"><is><t>satır içi</t></is></c><c t="s"><v>1</v></c><c t="s"><v>0</v></c></row>
<row r="3"><c r="B3" s="1"><v>0</v></c><c s="2"><v>42</v></c><c s="3"><v>1.5</v></c><c t="str"><f>A1</f><v>formül</v></c><c t="e"><v>#DIV/0!</v></c></row>
<row r="4"><c r="A4" t="s"><v>99</v></c><c r="C4"/></row>
</sheetData></worksheet>)";
    zipYaz(yol("elle.xlsx"), {{"xl/workbook.xml", kitap1904}, {"xl/_rels/workbook.xml.rels", iliskiler},
                              {"xl/styles.xml", stiller}, {"xl/sharedStrings.xml", ortak},
                              {"xl/worksheets/liste.xml", sayfa}, {"xl/worksheets/sheet2.xml", "<worksheet/>"}});
    const TCalismaSayfasi s = XlsxIlkSayfaOku(yol("elle.xlsx"));
    EXPECT_EQ(s.Ad, QStringLiteral("Liste"));
    EXPECT_EQ(s.SutunSayisi, 6);
    ASSERT_EQ(s.Satirlar.size(), 4);
    EXPECT_EQ(s.Satirlar[0][0], QVariant(QStringLiteral("satır içi")));
    EXPECT_EQ(s.Satirlar[0][1], QVariant(QStringLiteral("zengin metin")));
    EXPECT_EQ(s.Satirlar[0][2], QVariant(QStringLiteral("düz")));
    // Row 2 is never written, so it comes back as six nulls.
    EXPECT_EQ(s.Satirlar[1], QVector<QVariant>(6));
    EXPECT_EQ(s.Satirlar[2][1], QVariant(QDateTime(QDate(1904, 1, 1), QTime(0, 0)))); // the 1904 system
    EXPECT_EQ(s.Satirlar[2][2], QVariant(42.0));                                      // "d" only inside quotes
    // 1.5 in the 1904 system: day 0 is 1904-01-01, so the whole part gives 1904-01-02 and the half
    // day gives 12:00.
    EXPECT_EQ(s.Satirlar[2][3], QVariant(QDateTime(QDate(1904, 1, 2), QTime(12, 0))));
    EXPECT_EQ(s.Satirlar[2][4], QVariant(QStringLiteral("formül")));
    EXPECT_EQ(s.Satirlar[2][5], QVariant(QStringLiteral("#DIV/0!")));
    EXPECT_EQ(s.Satirlar[3], QVector<QVariant>(6)); // an unknown shared string, an empty cell
}

TEST_F(Xlsx, FilesThatAreNoWorkbookSayWhy)
{
    // One message for any archive or XML failure: the file is corrupt or not in the newer .xlsx
    // format.
    const QString bozuk = QStringLiteral("Excel dosyası okunamadı: dosya bozuk ya da Excel 2007 ve sonrası (.xlsx) "
                                         "biçiminde değil.");
    QFile f(yol("rastgele.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 bu bir zip değil");
    f.close();
    EXPECT_EQ(hata(yol("rastgele.xlsx")), bozuk);

    QFile ole(yol("parolali.xlsx"));
    ASSERT_TRUE(ole.open(QIODevice::WriteOnly));
    // These header bytes plus 504 zeros make 512 bytes. The reader answers with the message for
    // password-protected or old .xls files, not the corrupt-file one, so it tells this header
    // apart from a broken zip.
    ole.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    ole.close();
    EXPECT_EQ(hata(yol("parolali.xlsx")),
              QStringLiteral("Bu Excel dosyası parola ile korunuyor ya da eski (.xls) biçiminde; açılamadı."));

    zipYaz(yol("kitapsiz.xlsx"), {{"word/document.xml", "<w/>"}});
    EXPECT_EQ(hata(yol("kitapsiz.xlsx")), bozuk);

    zipYaz(yol("sayfasiz.xlsx"), {{"xl/workbook.xml", "<workbook><sheets/></workbook>"}});
    EXPECT_EQ(hata(yol("sayfasiz.xlsx")), QStringLiteral("Bu Excel tablosunda hiç sayfa yok!"));

    zipYaz(yol("kirik.xlsx"), {{"xl/workbook.xml", kitap1904}, {"xl/_rels/workbook.xml.rels", iliskiler},
                               {"xl/worksheets/liste.xml", "<worksheet><sheetData><row><c><v>1</v>"}});
    EXPECT_EQ(hata(yol("kirik.xlsx")), bozuk);

    // One cell at the sheet's far corner would make billions of empty ones.
    zipYaz(yol("uzak.xlsx"), {{"xl/workbook.xml", kitap1904}, {"xl/_rels/workbook.xml.rels", iliskiler},
                              {"xl/worksheets/liste.xml", R"(<worksheet><sheetData><row r="1048576"><c r="XFD1048576"><v>1</v></c></row></sheetData></worksheet>)"}});
    EXPECT_EQ(hata(yol("uzak.xlsx")), QStringLiteral("Excel sayfası bu program için çok büyük."));

    EXPECT_EQ(hata(yol("yok.xlsx")), QStringLiteral("\"%1\" dosyası açılamadı.").arg(yol("yok.xlsx")));
}

TEST(XlsxSutun, LettersOfACellReference)
{
    // Letters count in bijective base 26 from 0: XFD is 24·676 + 6·26 + 4 − 1 = 16383. Lower case
    // is accepted, while no letters or four letters give −1.
    const std::pair<const char *, int> durumlar[] = {{"A1", 0}, {"Z9", 25}, {"AA1", 26}, {"ab12", 27}, {"XFD1", 16383},
                                                     {"1", -1}, {"", -1}, {"ABCD1", -1}};
    for (const auto &[ref, no] : durumlar)
        EXPECT_EQ(XlsxSutunNo(QString::fromLatin1(ref)), no) << ref;
}

} // namespace
