// Spreadsheets from outside: the .xls workbooks beside this file (xlsornekleri.py wrote them) cell for
// cell, files that are no workbook, the reader a name chooses.
#include "core/verror.h"
#include "maintenance/exceldosyasi.h"
#include "maintenance/xlsokuyucu.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

QString ornek(const char *ad)
{
    return QStringLiteral(VEMO_MAINTENANCE_TEST_DIR "/") + QLatin1String(ad);
}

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

void yaz(const QString &dosya, const QByteArray &icerik)
{
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

QByteArray oku(const QString &dosya)
{
    QFile f(dosya);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An .xlsx of text cells, the first row its column names.
void xlsxYaz(const QString &dosya, const QList<QStringList> &satirlar)
{
    const QByteArray ad = QFile::encodeName(dosya);
    lxw_workbook *wb = workbook_new(ad.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sayfa1");
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size(); ++c)
            worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), satirlar[r][c].toUtf8().constData(), nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

const QString bozukXls = QStringLiteral("Excel dosyası okunamadı: dosya bozuk ya da Excel 97-2003 (.xls) biçiminde değil.");

TEST(XlsOkuyucu, TheFirstSheetCellForCell)
{
    const TCalismaSayfasi s = XlsIlkSayfaOku(ornek("personel.xls"));
    EXPECT_EQ(s.Ad, QStringLiteral("Personel"));
    EXPECT_EQ(s.SutunSayisi, 7);
    ASSERT_EQ(s.Satirlar.size(), 5); // the second sheet's 400 rows are not read
    EXPECT_EQ(s.Satirlar[0], (QVector<QVariant>{QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("YAS"),
                                                QStringLiteral("UCRET"), QStringLiteral("GIRIS_TARIHI"),
                                                QStringLiteral("SON_ISLEM"), QStringLiteral("ACIKLAMA")}));
    EXPECT_EQ(s.Satirlar[1], (QVector<QVariant>{QStringLiteral("S0001"), QStringLiteral("Ayşe Çağlar"), 34.0, 12345.67,
                                                QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(13, 30)),
                                                QStringLiteral("İğdır şubesi, ölçü")}));
    // An integer kept a hundredfold, a formatted cell without a value, an empty row.
    EXPECT_EQ(s.Satirlar[2], (QVector<QVariant>{QStringLiteral("S0002"), QStringLiteral("IŞIK GÜNEŞ"), -41.0, 12.34,
                                                QVariant(), QVariant(), QVariant()}));
    EXPECT_EQ(s.Satirlar[3], QVector<QVariant>(7));
    EXPECT_EQ(s.Satirlar[4], (QVector<QVariant>{QStringLiteral("S0003"), QStringLiteral("Ömer Şahin"), 1e6, -0.5,
                                                QDate(2000, 1, 1), QVariant(), QVariant()}));
    EXPECT_EQ(s.Satirlar[1][2].typeId(), QMetaType::Double);
}

TEST(XlsOkuyucu, FilesThatAreNoWorkbookSayWhy)
{
    QTemporaryDir klasor;
    const QByteArray tam = oku(ornek("personel.xls"));
    ASSERT_GT(tam.size(), 4096);
    const QString kesik = klasor.filePath(QStringLiteral("kesik.xls"));
    yaz(kesik, tam.left(tam.size() / 2));
    const QString metin = klasor.filePath(QStringLiteral("metin.xls"));
    yaz(metin, QByteArray("KOD;ADI\r\n1;Ali\r\n").repeated(100));
    const QString zip = klasor.filePath(QStringLiteral("aslinda-xlsx.xls"));
    xlsxYaz(zip, {{QStringLiteral("A")}});
    const QString bos = klasor.filePath(QStringLiteral("bos.xls"));
    yaz(bos, QByteArray());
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
    for (const auto &[dosya, mesaj] : durumlar)
        EXPECT_EQ(hata([&] { XlsIlkSayfaOku(dosya); }), mesaj) << dosya.toStdString();
}

TEST(ExcelDosyasi, TheLastFourLettersChooseTheReader)
{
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
    EXPECT_EQ(hata([&] { ExcelIlkSayfaOku(xlsAdiXlsx); }),
              QStringLiteral("Bu Excel dosyası parola ile korunuyor ya da eski (.xls) biçiminde; açılamadı."));
    const QString xlsxAdiDat = klasor.filePath(QStringLiteral("liste.dat"));
    xlsxYaz(xlsxAdiDat, {{QStringLiteral("A")}});
    EXPECT_EQ(hata([&] { ExcelIlkSayfaOku(xlsxAdiDat); }), bozukXls);
    EXPECT_EQ(ExcelIlkSayfaOku(ornek("personel.xls")).Satirlar.size(), 5);
    const QString xlsx = klasor.filePath(QStringLiteral("liste.Xlsx"));
    xlsxYaz(xlsx, {{QStringLiteral("A")}, {QStringLiteral("b")}});
    EXPECT_EQ(ExcelIlkSayfaOku(xlsx).Satirlar.size(), 2);
}

} // namespace
