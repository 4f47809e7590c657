// Spreadsheets from outside: the .xls workbooks beside this file (xlsornekleri.py wrote them) cell for
// cell, in this process and in the reading process the program uses, files that are no workbook (one
// that crashes the library among them), the reader a name chooses, the sheet as records, and the screen
// "Dışarıdan Veri Yükleme" as a clerk uses it: a path typed, "Göster" pressed, a Karel call list walked
// and stopped.
#include "ekranyardimi.h"
#include "oturumtest.h"
#include "scopedhook.h"

#include "core/verror.h"
#include "data/catalogreader.h"
#include "data/schema.h"
#include "forms/datagrid.h"
#include "forms/ekrankayitlari.h"
#include "maintenance/exceldosyasi.h"
#include "maintenance/excelyukleme.h"
#include "maintenance/xlsokuyucu.h"
#include "maintenance_ui/formexcelimportf.h"
#include "maintenance_ui/maintenanceekranlari.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <xlsxwriter.h>

using namespace vemotest;

namespace {

// Path of a sample file in VEMO_MAINTENANCE_TEST_DIR, joined as string literals at compile time.
QString ornek(const char *ad)
{
    return QStringLiteral(VEMO_MAINTENANCE_TEST_DIR "/") + QLatin1String(ad);
}

// Runs f and returns the VemoError message. Other exceptions pass through, and a run that throws
// nothing returns "<hata yok>", so an expected message never matches a silent success.
template <class F>
QString hata(F &&f)
{
    try {
        f();
    } catch (const VemoError &e) {
        return e.message();
    }
    return QStringLiteral("<hata yok>");
}

// A failed ASSERT here returns only from this helper, not from the test; the write checks that
// follow then fail instead.
void yaz(const QString &dosya, const QByteArray &icerik)
{
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

// Returns an empty array when the file cannot be opened, so the size assert below fails cleanly.
QByteArray oku(const QString &dosya)
{
    QFile f(dosya);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An .xlsx of text cells, the first row its column names.
void xlsxYaz(const QString &dosya, const QList<QStringList> &satirlar)
{
    // encodeName gives the file name in local encoding, so paths with Turkish letters work. Every
    // cell is written as a string into one sheet "Sayfa1", and workbook_close, which writes the
    // file, must report LXW_NO_ERROR.
    const QByteArray ad = QFile::encodeName(dosya);
    lxw_workbook *wb = workbook_new(ad.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sayfa1");
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size(); ++c)
            worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), satirlar[r][c].toUtf8().constData(), nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// Every file that is not a readable .xls must give this one message, from either reader and from
// the screen.
const QString bozukXls = QStringLiteral("Excel dosyası okunamadı: dosya bozuk ya da Excel 97-2003 (.xls) biçiminde değil.");

// The reader in this process and the one the program uses, in a process of its own.
using TOkuyucu = TCalismaSayfasi (*)(const QString &);
// Tests loop over both readers, so the in-process reader and the separate-process one must agree
// on cells and on messages.
const std::pair<const char *, TOkuyucu> okuyucular[] = {{"bu surecte", &XlsIlkSayfaOku},
                                                        {"ayri surecte", &XlsAyriSurecteOku}};

TEST(XlsOkuyucu, TheFirstSheetCellForCell)
{
    // While the hook lives, the separate-process reader runs the program at VEMO_CLI_PATH.
    ScopedHook yardimci(XlsYardimciProgrami(), QStringLiteral(VEMO_CLI_PATH));
    for (const auto &[ad, oku] : okuyucular) {
        SCOPED_TRACE(ad);
        const TCalismaSayfasi s = oku(ornek("personel.xls"));
        EXPECT_EQ(s.Ad, QStringLiteral("Personel"));
        EXPECT_EQ(s.SutunSayisi, 7);
        // Only the first sheet is read.
        ASSERT_EQ(s.Satirlar.size(), 5); // the second sheet's 400 rows are not read
        EXPECT_EQ(s.Satirlar[0], (QVector<QVariant>{QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("YAS"),
                                                    QStringLiteral("UCRET"), QStringLiteral("GIRIS_TARIHI"),
                                                    QStringLiteral("SON_ISLEM"), QStringLiteral("ACIKLAMA")}));
        // Numbers come back as double. A date without a time comes back as a QDate, and one with a
        // time as a QDateTime.
        EXPECT_EQ(s.Satirlar[1], (QVector<QVariant>{QStringLiteral("S0001"), QStringLiteral("Ayşe Çağlar"), 34.0, 12345.67,
                                                    QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(13, 30)),
                                                    QStringLiteral("İğdır şubesi, ölçü")}));
        // An integer kept a hundredfold, a formatted cell without a value, an empty row.
        EXPECT_EQ(s.Satirlar[2], (QVector<QVariant>{QStringLiteral("S0002"), QStringLiteral("IŞIK GÜNEŞ"), -41.0, 12.34,
                                                    QVariant(), QVariant(), QVariant()}));
        // An empty row keeps its place as SutunSayisi null values.
        EXPECT_EQ(s.Satirlar[3], QVector<QVariant>(7));
        EXPECT_EQ(s.Satirlar[4], (QVector<QVariant>{QStringLiteral("S0003"), QStringLiteral("Ömer Şahin"), 1e6, -0.5,
                                                    QDate(2000, 1, 1), QVariant(), QVariant()}));
        EXPECT_EQ(s.Satirlar[1][2].typeId(), QMetaType::Double);
    }
}

TEST(XlsOkuyucu, FilesThatAreNoWorkbookSayWhy)
{
    ScopedHook yardimci(XlsYardimciProgrami(), QStringLiteral(VEMO_CLI_PATH));
    QTemporaryDir klasor;
    const QByteArray tam = oku(ornek("personel.xls"));
    // Large enough that half of it is still a sizeable, truncated file.
    ASSERT_GT(tam.size(), 4096);
    const QString kesik = klasor.filePath(QStringLiteral("kesik.xls"));
    yaz(kesik, tam.left(tam.size() / 2));
    const QString metin = klasor.filePath(QStringLiteral("metin.xls"));
    // Text repeated so the file is not tiny; the size alone does not decide the error.
    yaz(metin, QByteArray("KOD;ADI\r\n1;Ali\r\n").repeated(100));
    const QString zip = klasor.filePath(QStringLiteral("aslinda-xlsx.xls"));
    // A real .xlsx, which is a zip, under an .xls name.
    xlsxYaz(zip, {{QStringLiteral("A")}});
    const QString bos = klasor.filePath(QStringLiteral("bos.xls"));
    yaz(bos, QByteArray());
    // Never created; the message quotes this exact path.
    const QString yok = klasor.filePath(QStringLiteral("yok.xls"));

    const std::pair<QString, QString> durumlar[] = {
        {kesik, bozukXls},
        {metin, bozukXls},
        {zip, bozukXls},
        {bos, bozukXls},
        {ornek("parolali.xls"), QStringLiteral("Bu Excel dosyası parola ile korunuyor; açılamadı.")},
        {ornek("sayfasiz.xls"), QStringLiteral("Bu Excel tablosunda hiç sayfa yok!")},
        {yok, QStringLiteral("\"%1\" dosyası açılamadı.").arg(yok)},
    };
    // Every reader must give each case's message.
    for (const auto &[ad, oku] : okuyucular)
        for (const auto &[dosya, mesaj] : durumlar)
            EXPECT_EQ(hata([&] { oku(dosya); }), mesaj) << ad << " " << dosya.toStdString();
}

TEST(XlsOkuyucu, AFileThatBringsTheLibraryDownIsOnlyACorruptFile)
{
    // Damaged in a way that crashes freexl 1.0.6 inside freexl_open: the reading process goes, the
    // program gets the reason.
    ScopedHook yardimci(XlsYardimciProgrami(), QStringLiteral(VEMO_CLI_PATH));
    EXPECT_EQ(hata([] { XlsAyriSurecteOku(ornek("freexl-cokmesi.xls")); }), bozukXls);

    // Points the helper at a program that does not exist. The message starts with the
    // launch-failure text and carries the reason after it.
    ScopedHook yok(XlsYardimciProgrami(), QStringLiteral("/yok/vemo-cli"));
    EXPECT_TRUE(hata([] { XlsAyriSurecteOku(ornek("personel.xls")); })
                    .startsWith(QStringLiteral("Excel okuyucu program başlatılamadı: ")));
}

TEST(ExcelDosyasi, TheLastFourLettersChooseTheReader)
{
    ScopedHook yardimci(XlsYardimciProgrami(), QStringLiteral(VEMO_CLI_PATH));
    // Only the last four letters count, in any case: "xlsx" alone is Xlsx, but "a.xlsm",
    // "a.xlsx.bak" and "" fall to Xls.
    const std::pair<const char *, TExcelBicimi> durumlar[] = {
        {"A.XLSX", TExcelBicimi::Xlsx},      {"a.xlsx", TExcelBicimi::Xlsx}, {"/veri/Çağrı.XlSx", TExcelBicimi::Xlsx},
        {"xlsx", TExcelBicimi::Xlsx},        {"a.xls", TExcelBicimi::Xls},   {"A.XLS", TExcelBicimi::Xls},
        {"a.txt", TExcelBicimi::Xls},        {"a", TExcelBicimi::Xls},       {"", TExcelBicimi::Xls},
        {"a.xlsx.bak", TExcelBicimi::Xls},   {"a.xlsm", TExcelBicimi::Xls},
    };
    for (const auto &[ad, bicim] : durumlar)
        EXPECT_EQ(ExcelBicimi(QString::fromUtf8(ad)), bicim) << ad;

    // The name decides, not the content: an .xls named .XLSX meets the .xlsx reader and the other way.
    QTemporaryDir klasor;
    const QString xlsAdiXlsx = klasor.filePath(QStringLiteral("personel.XLSX"));
    ASSERT_TRUE(QFile::copy(ornek("personel.xls"), xlsAdiXlsx));
    // The .xls under an .XLSX name meets the .xlsx reader, which reports a protected or old-format
    // file.
    EXPECT_EQ(hata([&] { ExcelIlkSayfaOku(xlsAdiXlsx); }),
              QStringLiteral("Bu Excel dosyası parola ile korunuyor ya da eski (.xls) biçiminde; açılamadı."));
    const QString xlsxAdiDat = klasor.filePath(QStringLiteral("liste.dat"));
    xlsxYaz(xlsxAdiDat, {{QStringLiteral("A")}});
    // The .xlsx under a .dat name meets the .xls reader and is reported as corrupt.
    EXPECT_EQ(hata([&] { ExcelIlkSayfaOku(xlsxAdiDat); }), bozukXls);
    EXPECT_EQ(ExcelIlkSayfaOku(ornek("personel.xls")).Satirlar.size(), 5);
    const QString xlsx = klasor.filePath(QStringLiteral("liste.Xlsx"));
    xlsxYaz(xlsx, {{QStringLiteral("A")}, {QStringLiteral("b")}});
    EXPECT_EQ(ExcelIlkSayfaOku(xlsx).Satirlar.size(), 2);
}

TEST(ExcelYukleme, TheFirstRowNamesTheColumns)
{
    TCalismaSayfasi s;
    s.SutunSayisi = 6;
    // Row 0 gives the names; the other rows become records and decide each column's type.
    s.Satirlar = {{QStringLiteral(" Adı "), QVariant(), QStringLiteral("ADI"), 2024.0, QStringLiteral("Tarih"), QStringLiteral("F2")},
                  {QStringLiteral("Ali"), 1.5, 3.0, QStringLiteral("x"), QDate(2024, 3, 15), QVariant()},
                  {QVariant(), 2.0, QStringLiteral("metin"), 12345.5, QDateTime(QDate(2024, 3, 16), QTime(8, 5)), QVariant()}};
    const excelyukleme::TTablo t = excelyukleme::Tablo(s);
    QStringList adlar;
    for (const TField &a : t.Alanlar)
        adlar << a.Name;
    // Trimmed; an empty name is "F" + its number; a repeated one, in any case, numbered.
    EXPECT_EQ(adlar, (QStringList{QStringLiteral("Adı"), QStringLiteral("F2"), QStringLiteral("ADI1"),
                                  QStringLiteral("2024"), QStringLiteral("Tarih"), QStringLiteral("F21")}));
    using schema::ColType;
    QList<ColType> turler;
    for (const TField &a : t.Alanlar)
        turler << a.Type;
    // Types, traced: column 2 holds only numbers, so Float; a number mixed with text makes Text;
    // QDate with QDateTime makes DateTime; an all-null column is Text.
    EXPECT_EQ(turler, (QList<ColType>{ColType::Text, ColType::Float, ColType::Text, ColType::Text, ColType::DateTime,
                                      ColType::Text}));
    ASSERT_EQ(t.Kayitlar.size(), 2);
    // Numbers and dates in a text column read as the lists write them.
    EXPECT_EQ(t.Kayitlar[0][2], QVariant(QStringLiteral("3")));
    // 12345.5 in a text column is written with a comma decimal, "12345,5".
    EXPECT_EQ(t.Kayitlar[1][3], QVariant(QStringLiteral("12345,5")));
    EXPECT_EQ(t.Kayitlar[1][1], QVariant(2.0));
    // AlanNo ignores case and gives -1 for an unknown name.
    EXPECT_EQ(t.AlanNo(QStringLiteral("adı")), 0);
    EXPECT_EQ(t.AlanNo(QStringLiteral("yok")), -1);

    // A sheet with no rows gives no fields.
    EXPECT_TRUE(excelyukleme::Tablo(TCalismaSayfasi{}).Alanlar.isEmpty());
}

TEST(ExcelYukleme, AKarelListIsWalkedRowByRowAndOtherKindsWalkNothing)
{
    TCalismaSayfasi s;
    s.SutunSayisi = 7;
    s.Satirlar = {{QStringLiteral("Date"), QStringLiteral("Duration"), QStringLiteral("C"), QStringLiteral("D"),
                   QStringLiteral("E"), QStringLiteral("Call Record"), QStringLiteral("Number")},
                  {QDate(2024, 3, 15), 65.0, QVariant(), QVariant(), QVariant(), QStringLiteral("r1"), QStringLiteral("0532")},
                  {QDate(2024, 3, 16), 5.0, QVariant(), QVariant(), QVariant(), QStringLiteral("r2"), QVariant()}};
    const excelyukleme::TTablo t = excelyukleme::Tablo(s);
    QStringList gorulen;
    const auto adim = [&](const QString &k) {
        gorulen << k;
        return true;
    };
    EXPECT_EQ(excelyukleme::Yukle(excelyukleme::TTur::Karel, t, adim), excelyukleme::TSonuc::Tamamlandi);
    // Each row steps with "dd.MM.yyyy / Number"; a null Number leaves the text ending in "/ ".
    EXPECT_EQ(gorulen, (QStringList{QStringLiteral("15.03.2024 / 0532"), QStringLiteral("16.03.2024 / ")}));
    gorulen.clear();
    // adim runs first, so the first row is recorded, then false stops the walk: Kesildi after one
    // row.
    EXPECT_EQ(excelyukleme::Yukle(excelyukleme::TTur::Karel, t, [&](const QString &k) { return adim(k) && false; }),
              excelyukleme::TSonuc::Kesildi);
    EXPECT_EQ(gorulen.size(), 1);
    // Ogitek returns Yapilmadi without calling the step at all.
    EXPECT_EQ(excelyukleme::Yukle(excelyukleme::TTur::Ogitek, t, adim), excelyukleme::TSonuc::Yapilmadi);
    EXPECT_EQ(gorulen.size(), 1);
}

// ---------------------------------------------------------------- with a database

class ExcelImportTest : public OturumTest
{
protected:
    void SetUp() override
    {
        OturumTest::SetUp();
        if (IsSkipped())
            return;
        // The screens must be registered before Bul can find "ActionVeriYukle", which must open as
        // a page.
        MaintenanceEkranlariniKaydet();
        const ekrankayitlari::TEkran *e = ekrankayitlari::Bul(QStringLiteral("ActionVeriYukle"));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Acilis, ekrankayitlari::TAcilis::Sayfa);
        f.reset(qobject_cast<TFormExcelImportF *>(e->Olustur(nullptr)));
        ASSERT_TRUE(f);
        f->show();
        // Waits until the form is exposed, so the typed keys and clicks reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void TearDown() override
    {
        // The form is destroyed before the session tears down.
        f.reset();
        OturumTest::TearDown();
    }
    QPushButton *dugme(const char *ad) { return f->findChild<QPushButton *>(QString::fromLatin1(ad)); }
    // The path typed over whatever the box held, then "Göster" by mouse.
    void goster(const QString &dosya)
    {
        // Select-all then Delete empties the box whatever it held.
        f->EditExcelFile->selectAll();
        QTest::keyClick(f->EditExcelFile, Qt::Key_Delete);
        QTest::keyClicks(f->EditExcelFile, dosya);
        QTest::mouseClick(dugme("ButtonGoster"), Qt::LeftButton);
    }
    QString karelListesi(const QString &ad, int satir, bool cagriKaydi = true)
    {
        // With cagriKaydi false the column is named "Record", which gives a list missing "Call
        // Record". Row i is written as text: "2024-03-0i", duration i*10, number "0532" followed
        // by 1000000+i, so row 3 gives "05321000003".
        QList<QStringList> s{{QStringLiteral("Date"), QStringLiteral("Duration"), QStringLiteral("Caller"),
                              QStringLiteral("Trunk"), QStringLiteral("Type"),
                              cagriKaydi ? QStringLiteral("Call Record") : QStringLiteral("Record"),
                              QStringLiteral("Number")}};
        for (int i = 1; i <= satir; ++i)
            s << QStringList{QStringLiteral("2024-03-%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(i * 10),
                             QStringLiteral("Dahili %1").arg(i), QStringLiteral("T1"), QStringLiteral("Giden"),
                             QStringLiteral("kayıt%1.wav").arg(i), QStringLiteral("0532%1").arg(1000000 + i)};
        const QString dosya = klasor.filePath(ad);
        xlsxYaz(dosya, s);
        return dosya;
    }

    ScopedHook<QString> yardimci{XlsYardimciProgrami(), QStringLiteral(VEMO_CLI_PATH)};
    QTemporaryDir klasor;
    std::unique_ptr<TFormExcelImportF> f;
};

TEST_P(ExcelImportTest, TheColumnNamesOfTheUserTableAsTheDatabaseHasThem)
{
    // Three heading lines, then "n. NAME" for each column. The lower-case table name is accepted.
    const QStringList liste = excelyukleme::AlanAdiListesi(CatalogReader(*dm), QStringLiteral("tbl_personel"));
    const schema::Table *tablo = schema::definition().table(u"TBL_PERSONEL");
    ASSERT_NE(tablo, nullptr);
    ASSERT_EQ(liste.size(), 3 + tablo->columns.size());
    EXPECT_EQ(liste.mid(0, 4), (QStringList{QStringLiteral("TBL_PERSONEL TABLOSU"), QStringLiteral("ALAN ADI LİSTESİ"),
                                            QStringLiteral("------------------"), QStringLiteral("1. REF")}));
    EXPECT_EQ(liste.last(), QStringLiteral("%1. %2").arg(tablo->columns.size()).arg(tablo->columns.last().name));
    // The screen shows it each time it is shown.
    EXPECT_EQ(f->MemoAlanlar->toPlainText().split(u'\n'), excelyukleme::AlanAdiListesi(CatalogReader(*dm), QStringLiteral("TBL_PERSONEL")));
    f->MemoAlanlar->clear();
    f->hide();
    f->show();
    EXPECT_TRUE(f->MemoAlanlar->toPlainText().startsWith(QStringLiteral("TBL_PERSONEL TABLOSU\nALAN ADI LİSTESİ\n")));
}

TEST_P(ExcelImportTest, ThePreviewShowsTheSheetAndClosesWhenThePathChanges)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dışarıdan Veri Yükleme"));
    EXPECT_EQ(f->EditIslemTuru->currentText(), QStringLiteral("Karel Çağrı Listesi Yükleme"));
    EXPECT_EQ(f->EditIslemTuru->count(), 3);
    EXPECT_EQ(f->ActionGoster->toolTip(), QStringLiteral("Excel tablosundaki verileri göster"));
    EXPECT_FALSE(f->ActionYukle->isEnabled());
    EXPECT_TRUE(f->LabelDikkat->text().startsWith(QStringLiteral("DİKKAT: Verilerin okunacağı Excel tablosonun")));

    goster(ornek("personel.xls"));
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'\n').toStdString();
    // Five sheet rows minus the header give 4, the empty sheet row kept as row 2.
    ASSERT_EQ(f->Grid->RowCount(), 4);
    EXPECT_EQ(f->Grid->CellText(0, QStringLiteral("ADI")), QStringLiteral("Ayşe Çağlar"));
    // Numbers are shown with a comma decimal, dates as dd.MM.yyyy and date-times with seconds.
    EXPECT_EQ(f->Grid->CellText(0, QStringLiteral("UCRET")), QStringLiteral("12345,67"));
    EXPECT_EQ(f->Grid->CellText(0, QStringLiteral("GIRIS_TARIHI")), QStringLiteral("15.03.2024"));
    EXPECT_EQ(f->Grid->CellText(0, QStringLiteral("SON_ISLEM")), QStringLiteral("15.03.2024 13:30:00"));
    EXPECT_EQ(f->Grid->CellText(1, QStringLiteral("YAS")), QStringLiteral("-41"));
    EXPECT_EQ(f->Grid->CellText(2, QStringLiteral("KOD")), QString());
    EXPECT_EQ(f->Grid->CellText(3, QStringLiteral("YAS")), QStringLiteral("1000000"));
    EXPECT_EQ(f->Grid->FooterText(QStringLiteral("ADI")), QStringLiteral("4 Kayıt"));
    // No column may be wider than 150.
    for (const TGridColumn &c : f->Grid->Columns())
        EXPECT_LE(c.Width, 150) << c.FieldName.toStdString();
    EXPECT_TRUE(f->ActionYukle->isEnabled());
    EXPECT_TRUE(dugme("ButtonYukle")->isEnabled());

    ResimKaydet(*f, QStringLiteral("excel-yukleme.png"));

    // One more letter in the path: the sheet is closed.
    f->EditExcelFile->end(false);
    QTest::keyClicks(f->EditExcelFile, QStringLiteral("x"));
    EXPECT_FALSE(f->ActionYukle->isEnabled());
    EXPECT_EQ(f->Grid->RowCount(), 0);
    EXPECT_TRUE(f->Grid->Columns().isEmpty());
}

TEST_P(ExcelImportTest, AWorkbookThatCannotBeShownSaysWhyAndLeavesYukleOff)
{
    const QString metin = klasor.filePath(QStringLiteral("notlar.xls"));
    yaz(metin, QByteArray("bu bir Excel tablosu değil\n").repeated(40));
    const std::pair<QString, QString> durumlar[] = {
        {ornek("sayfasiz.xls"), QStringLiteral("Bu Excel tablosunda hiç sayfa yok!")},
        {metin, bozukXls},
        {QString(), QStringLiteral("Önce bir Excel dosyası seçin.")},
    };
    for (const auto &[dosya, mesaj] : durumlar) {
        // Each case starts from a shown sheet, so a failure must also clear it.
        goster(ornek("personel.xls")); // a sheet shown before
        ASSERT_TRUE(f->ActionYukle->isEnabled());
        log.hata.clear();
        goster(dosya);
        EXPECT_EQ(log.hata, QStringList{mesaj});
        EXPECT_FALSE(f->ActionYukle->isEnabled());
        EXPECT_EQ(f->Grid->RowCount(), 0);
    }
}

TEST_P(ExcelImportTest, TheEllipsisPicksTheWorkbook)
{
    QString filtre;
    // The hook stands in for the file dialog, keeps the filter it is given and returns the path
    // that lands in the box.
    ScopedHook kanca(TFormExcelImportF::DosyaSecici(), [&](QWidget *, const QString &, const QString &fl) {
        filtre = fl;
        return ornek("personel.xls");
    });
    QTest::mouseClick(f->ButtonExcelFile, Qt::LeftButton);
    EXPECT_EQ(f->EditExcelFile->text(), ornek("personel.xls"));
    EXPECT_EQ(filtre, QStringLiteral("Excel tabloları (*.xls *.xlsx);;Excel 97-2003 tablosu (*.xls);;"
                                     "Excel 2007-2010 tablosu (*.xlsx);;Tüm dosyalar (*)"));
}

TEST_P(ExcelImportTest, AKarelCallListIsWalkedToTheEnd)
{
    goster(karelListesi(QStringLiteral("cagrilar.xlsx"), 3));
    ASSERT_EQ(f->Grid->RowCount(), 3);
    QTest::mouseClick(dugme("ButtonYukle"), Qt::LeftButton);
    EXPECT_EQ(log.hata, QStringList());
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("Yükleme tamamlandı!")});
    // The date column was written as text, so it shows as written, unlike the QDate formatting in
    // the walk without a database.
    EXPECT_EQ(f->EditKayit->text(), QStringLiteral("2024-03-03 / 05321000003"));
    // Only the completion line reaches the log memo; the screen's controls come back on
    // afterwards.
    EXPECT_EQ(f->MemoLog->toPlainText(), QStringLiteral("\n*** Yükleme tamamlandı! ***"));
    EXPECT_FALSE(f->Yukleniyor());
    EXPECT_TRUE(f->ActionGoster->isEnabled());
    EXPECT_TRUE(f->EditExcelFile->isEnabled());
}

TEST_P(ExcelImportTest, LoadsTheSheetOrTheDatabaseCannotTakeAreRefused)
{
    struct Durum
    {
        excelyukleme::TTur tur;
        QString dosya;
        QString mesaj;
    };
    const QString kayitsiz = karelListesi(QStringLiteral("kayitsiz.xlsx"), 2, false);
    const QString personel = ornek("personel.xls");
    const Durum durumlar[] = {
        {excelyukleme::TTur::Karel, kayitsiz, QStringLiteral("\"Call Record\" sahası bulunamadığı için yükleme yapılamaz.")},
        {excelyukleme::TTur::Karel, personel, QStringLiteral("\"Duration\" sahası bulunamadığı için yükleme yapılamaz.")},
        {excelyukleme::TTur::Stok, personel,
         QStringLiteral("Stok bilgileri yüklenemez: bu veritabanında TBL_STOK, TBL_GRUP tablosu yok.")},
    };
    for (const Durum &d : durumlar) {
        log.hata.clear();
        // The combo index is taken from the enum value, so the combo's order must follow TTur.
        f->EditIslemTuru->setCurrentIndex(int(d.tur));
        goster(d.dosya);
        QTest::mouseClick(dugme("ButtonYukle"), Qt::LeftButton);
        EXPECT_EQ(log.hata, QStringList{d.mesaj});
        EXPECT_TRUE(f->EditKayit->text().isEmpty());
    }
    // A database of another product that has the stock tables is still not written to.
    dm->RunSQL(QStringLiteral("create table TBL_GRUP (REF integer)"));
    log.hata.clear();
    QTest::mouseClick(dugme("ButtonYukle"), Qt::LeftButton);
    EXPECT_EQ(log.hata, QStringList{QStringLiteral("Stok bilgileri yüklenemez: bu veritabanında TBL_STOK tablosu yok.")});
    dm->RunSQL(QStringLiteral("create table TBL_STOK (REF integer)"));
    log.hata.clear();
    QTest::mouseClick(dugme("ButtonYukle"), Qt::LeftButton);
    // With both tables present, stock loading is still refused.
    EXPECT_EQ(log.hata, QStringList{QStringLiteral("Stok bilgileri yükleme bu programda yapılamaz.")});

    // "Ogitek" loads nothing and says nothing.
    f->EditIslemTuru->setCurrentIndex(int(excelyukleme::TTur::Ogitek));
    log.mesajlar.clear();
    QTest::mouseClick(dugme("ButtonYukle"), Qt::LeftButton);
    EXPECT_TRUE(log.mesajlar.isEmpty());
    EXPECT_TRUE(f->MemoLog->toPlainText().isEmpty());
}

TEST_P(ExcelImportTest, PressingYukleAgainStopsTheLoad)
{
    goster(karelListesi(QStringLiteral("uzun.xlsx"), 50));
    // The clerk's second press is queued while the first row is on the screen; the walk lets it in.
    int gorulen = 0;
    // The first row on screen queues a second click. The walk lets queued events in between rows,
    // so the load stops after row 1 with "İşlem kesildi!" and no completion line.
    QObject::connect(f->EditKayit, &QLineEdit::textChanged, f.get(), [&] {
        if (++gorulen == 1)
            QMetaObject::invokeMethod(
                f.get(), [&] { QTest::mouseClick(dugme("ButtonYukle"), Qt::LeftButton); }, Qt::QueuedConnection);
    });
    QTest::mouseClick(dugme("ButtonYukle"), Qt::LeftButton);
    EXPECT_EQ(log.bilgi, QStringList{QStringLiteral("İşlem kesildi!")});
    EXPECT_EQ(gorulen, 1);
    EXPECT_EQ(f->EditKayit->text(), QStringLiteral("2024-03-01 / 05321000001"));
    EXPECT_TRUE(f->MemoLog->toPlainText().isEmpty());
    EXPECT_FALSE(f->Yukleniyor());
    EXPECT_TRUE(f->ActionYukle->isEnabled());
}

TEST_P(ExcelImportTest, ClosingDuringALoadStopsItAndClosesAfterwards)
{
    goster(karelListesi(QStringLiteral("uzun.xlsx"), 50));
    QSignalSpy kapandi(f.get(), &QDialog::finished);
    bool kapanabilir = true;
    // Closing is asked for once, on the first row. Kapanabilir refuses while a load runs and
    // defers the close; finished is emitted only after the load stops, and no message is shown.
    QObject::connect(f->EditKayit, &QLineEdit::textChanged, f.get(), [&] {
        if (f->Yukleniyor() && !f->KapanisErtelendi()) {
            kapanabilir = f->Kapanabilir();
            EXPECT_TRUE(f->KapanisErtelendi());
            EXPECT_TRUE(kapandi.isEmpty());
        }
    });
    QTest::mouseClick(dugme("ButtonYukle"), Qt::LeftButton);
    EXPECT_FALSE(kapanabilir);
    EXPECT_EQ(kapandi.size(), 1);
    EXPECT_FALSE(f->KapanisErtelendi());
    EXPECT_TRUE(log.mesajlar.isEmpty());
}

VEMO_DB_SUITE(ExcelImportTest);

} // namespace
