// Plain text and CSV exports of the sample: what a reader of the file finds, row by row.
#include "ornekrapor.h"

#include "reports/csvyazici.h"
#include "reports/duzmetinyazici.h"
#include "reports/rapormotoru.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QList<TSayfa> ornekSayfalar()
{
    const TRaporTasarimi t = ornekrapor::tasarim();
    const TTabloVeriKaynagi liste = ornekrapor::liste();
    const TTabloVeriKaynagi kurum = ornekrapor::kurum();
    const ornekrapor::Fonksiyonlar f;
    TRaporMotoru m(t);
    m.KaynakEkle(liste);
    m.KaynakEkle(kurum);
    m.FonksiyonlariAta(f);
    return m.Hazirla();
}

} // namespace

TEST(DuzMetinYazici, PutsEveryLineWhereItLies)
{
    const QString metin = TDuzMetinYazici().Metin(ornekSayfalar());
    const QStringList sayfalar = metin.split(u'\f');
    ASSERT_EQ(sayfalar.size(), 2);
    const QStringList satirlar = sayfalar[0].split(u'\n');
    // The title centred on a line of its own (columns 4 to 78); the first row with its cells in order, its amount ending
    // at the right edge of the amount column less the cell's inner margin ((200 - 0.5) mm / 2.54).
    const auto baslik = std::find_if(satirlar.begin(), satirlar.end(),
                                     [](const QString &s) { return s.contains(u"Personel Listesi"); });
    ASSERT_NE(baslik, satirlar.end());
    EXPECT_EQ(baslik->trimmed(), QStringLiteral("Personel Listesi – Örnek Belediyesi"));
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
    EXPECT_TRUE(sayfalar[1].contains(QStringLiteral("Sayfa 2 / 2")));
}

TEST(CsvYazici, OneRecordPerRowOfCells)
{
    const QList<TSayfa> sayfalar = ornekSayfalar();
    const QStringList kayitlar = TCsvYazici().Metin(sayfalar).split(QStringLiteral("\r\n"));
    EXPECT_EQ(kayitlar[0], QStringLiteral("Personel Listesi – Örnek Belediyesi"));
    EXPECT_EQ(kayitlar[1], QStringLiteral("Sıra;Adı Soyadı;Açıklama;Tutar"));
    EXPECT_EQ(kayitlar[2], QStringLiteral("BORDRO TÜRÜ: Sürekli İşçi (21 kişi)"));
    EXPECT_EQ(kayitlar[3], QStringLiteral("1;Ayşe Yılmaz;;17.002,12"));
    EXPECT_EQ(kayitlar[8], QStringLiteral("6;Mustafa Demir;Yemek yardımı;")); // the zero amount is blank
    EXPECT_TRUE(kayitlar.contains(QStringLiteral("21;Sevgi Güneş;\"Kısmi süreli çalışır.\nHaftada üç gün.\";41.692,12")));
    EXPECT_TRUE(kayitlar.contains(QStringLiteral("Sürekli İşçi toplamı;593.114,90")));

    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("liste.csv"));
    TCsvYazici().Kaydet(sayfalar, dosya);
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\xEF\xBB\xBF"
                                       "Personel Listesi"));
}
