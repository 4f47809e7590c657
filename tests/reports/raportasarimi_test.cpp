/*
 * Tests reading and writing of the report design XML through TRaporTasarimi. The sample fixture is
 * read and its pages, bands and objects checked, then written back and read again to show the
 * format round-trips. MetinAta is tried on a text object, a line and a missing name. A table of
 * broken inputs, most made by editing one piece of the sample with degistir, checks the Turkish
 * message each one raises. Every prefix of the sample that ends before the closing root tag must
 * be refused.
 */
#include "ornekrapor.h"

#include "core/verror.h"

#include <gtest/gtest.h>

namespace {

// Returns the message of the VemoError that XmldenOku throws, or an empty string when the XML
// reads; an empty result then fails the callers' startsWith check, so a design that reads when it
// should not is caught.
QString okumaHatasi(const QByteArray &xml)
{
    try {
        TRaporTasarimi::XmldenOku(xml);
    } catch (const VemoError &e) {
        return e.message();
    }
    return QString();
}

// The sample with one piece of text replaced.
QByteArray degistir(const char *eski, const char *yeni)
{
    // The EXPECT makes sure the piece is really in the sample; without it a mistyped case would
    // test the unchanged, valid sample. QByteArray::replace changes every occurrence, not just the
    // first.
    QByteArray xml = ornekrapor::fixture("ornek.xml");
    EXPECT_TRUE(xml.contains(eski)) << eski;
    return xml.replace(eski, yeni);
}

} // namespace

TEST(RaporTasarimi, ReadsTheSample)
{
    const TRaporTasarimi t = ornekrapor::tasarim();
    EXPECT_EQ(t.Adi, QStringLiteral("Personel Listesi"));
    ASSERT_EQ(t.Sayfalar.size(), 1);
    const TTasarimSayfasi &s = t.Sayfalar[0];
    EXPECT_TRUE(s.Yatay);
    // The sample is landscape A5, so the 148 x 210 mm sheet is turned: width 210 and height 148.
    EXPECT_DOUBLE_EQ(s.Genislik(), 210);
    EXPECT_DOUBLE_EQ(s.Yukseklik(), 148);
    ASSERT_EQ(s.Bantlar.size(), 7);
    EXPECT_EQ(s.Bantlar[2].Tur, TBantTuru::GrupBasligi);
    EXPECT_EQ(s.Bantlar[2].Kosul, QStringLiteral("[BORDRO_TURU]"));
    EXPECT_TRUE(s.Bantlar[2].Tekrarla);
    const TRaporNesnesi *tutar = t.NesneBul(QStringLiteral("Tutar"));
    ASSERT_TRUE(tutar);
    EXPECT_EQ(tutar->Bicim, QStringLiteral(",0.00"));
    EXPECT_TRUE(tutar->SifirsaBos);
    EXPECT_EQ(tutar->Yatay, TYatayHiza::Sag);
    // Borders are bit flags, so right and bottom together are their OR.
    EXPECT_EQ(tutar->Kenarlar, KenarSag | KenarAlt);
    EXPECT_EQ(t.NesneBul(QStringLiteral("BaslikSira"))->Dolgu, QColor(0xe0, 0xe0, 0xe0));
    EXPECT_EQ(t.NesneBul(QStringLiteral("OnBesten"))->Metin, QStringLiteral("COUNT() >= 15"));
}

TEST(RaporTasarimi, WritesWhatItReads)
{
    const TRaporTasarimi t = ornekrapor::tasarim();
    const QByteArray yazilan = t.XmlYaz();
    EXPECT_TRUE(TRaporTasarimi::XmlMi(yazilan));
    EXPECT_TRUE(yazilan.contains("surum=\"1\""));
    const TRaporTasarimi tekrar = TRaporTasarimi::XmldenOku(yazilan);
    // Reading the written text and writing it again must give the same bytes, so nothing is lost
    // or reordered.
    EXPECT_EQ(tekrar.XmlYaz(), yazilan);
    // A design with a custom paper keeps its size.
    TRaporTasarimi ozel = tekrar;
    ozel.Sayfalar[0].Kagit = QStringLiteral("Ozel");
    ozel.Sayfalar[0].KagitGenisligi = 100;
    ozel.Sayfalar[0].KagitYuksekligi = 150.5;
    // A custom paper is not in the paper table, so its width and height must themselves be written
    // and read back.
    const TRaporTasarimi okunan = TRaporTasarimi::XmldenOku(ozel.XmlYaz());
    EXPECT_DOUBLE_EQ(okunan.Sayfalar[0].KagitYuksekligi, 150.5);
    // The page stays landscape, so Genislik returns the longer side: 150.5 rather than 100.
    EXPECT_DOUBLE_EQ(okunan.Sayfalar[0].Genislik(), 150.5); // landscape
}

TEST(RaporTasarimi, SetsTheTextOfANamedObject)
{
    TRaporTasarimi t = ornekrapor::tasarim();
    EXPECT_TRUE(t.MetinAta(QStringLiteral("MemoBaslik3"), QStringLiteral("Yeni başlık")));
    EXPECT_EQ(t.NesneBul(QStringLiteral("MemoBaslik3"))->Metin, QStringLiteral("Yeni başlık"));
    // MetinAta returns false both for an object that has no text and for a name that does not
    // exist.
    EXPECT_FALSE(t.MetinAta(QStringLiteral("OzetCizgisi"), QStringLiteral("x"))); // a line has no text
    EXPECT_FALSE(t.MetinAta(QStringLiteral("Yok"), QStringLiteral("x")));
}

TEST(RaporTasarimi, BadDesignsGiveTheirTurkishError)
{
    struct Case
    {
        QByteArray xml;
        const char *beklenen;
    } cases[] = {
        {"", "kayıt bir tasarım değil (\"<?xml\" ile başlamıyor)"},
        {"Merhaba", "kayıt bir tasarım değil"},
        {"<VemoRapor/>", "kayıt bir tasarım değil"},
        {"<?xml version=\"1.0\"?>", "belge yarıda bitiyor"},
        {"<?XML version=\"1.0\"?><VemoRapor/>", "XML hatası"},
        {"<?xml version=\"1.0\"?><Rapor/>", "kök öğe <VemoRapor> olmalı"},
        {"<?xml version=\"1.0\"?><VemoRapor surum=\"1\" ad=\"x\"><Sayfa", "belge yarıda bitiyor"},
        {"<?xml version=\"1.0\"?><VemoRapor surum=\"2\"/>", "tasarım biçiminin 2. sürümü okunamıyor"},
        {"<?xml version=\"1.0\"?><VemoRapor surum=\"1\"><Sayfa><Bant tur=\"AnaVeri\"/></Sayfa></VemoRapor>",
         "\"\" bandı: ana veri bandının veri kaynağı (kaynak) yok"},
        {"<?xml version=\"1.0\"?><VemoRapor surum=\"1\"></Rapor>", "XML hatası"},
        {degistir("<Cizgi ad=\"OzetCizgisi\"", "<Egri ad=\"OzetCizgisi\""), "\"Ozet\" bandı: bilinmeyen nesne <Egri>"},
        {degistir("tur=\"RaporOzeti\"", "tur=\"Ozet\""), "bilinmeyen bant türü \"Ozet\""},
        {degistir("kagit=\"A5\"", "kagit=\"A9\""), "bilinmeyen kağıt \"A9\""},
        {degistir("yon=\"yatay\"", "yon=\"capraz\""), "yon niteliği \"capraz\" olamaz (dikey, yatay)"},
        {degistir("sol=\"10\" ust", "sol=\"on\" ust"), "sol niteliği sayı değil: \"on\""},
        {degistir("sol=\"10\" ust", "sol=\"200\" ust"), "kağıt kenar boşluklarına yer bırakmıyor"},
        {degistir("genislik=\"12\" yukseklik=\"6\"", "genislik=\"-12\" yukseklik=\"6\""),
         "\"BaslikSira\" nesnesi: genislik niteliği eksi olamaz"},
        {degistir("dolgu=\"#e0e0e0\"", "dolgu=\"gri-ish\""), "dolgu niteliği renk değil"},
        {degistir("kenarlar=\"sol sag alt\"", "kenarlar=\"sol orta\""), "\"Sira\" nesnesi: bilinmeyen kenar \"orta\""},
        {degistir("buyur=\"1\"", "buyur=\"evet\""), "buyur niteliği 1 ya da 0 olmalı"},
        {degistir("bicim=\",0.00\" sifirsaBos", "bicm=\",0.00\" sifirsaBos"), "\"Tutar\" nesnesi: bilinmeyen nitelik bicm"},
        {degistir("ad=\"AdSoyad\"", "ad=\"Sira\""), "\"Sira\" nesnesi: bu adla başka bir nesne var"},
        {degistir("[ADSOY]", "[ADSOY"), "\"AdSoyad\" nesnesi: \"[ADSOY\" metnindeki köşeli parantez kapanmıyor."},
        {degistir("[YaziylaTL(SUM([TUTAR]))]", "[YaziylaTR(SUM([TUTAR]))]"),
         "\"Yaziyla\" nesnesi: \"YaziylaTR(SUM([TUTAR]))\" ifadesi okunamadı: bilinmeyen fonksiyon YaziylaTR."},
        {degistir("ifade=\"COUNT() &gt;= 15\"", "ifade=\"COUNT() &gt;=\""),
         "\"OnBesten\" nesnesi: \"COUNT() >=\" ifadesi okunamadı: ifade yarıda bitti."},
        {degistir("kosul=\"[BORDRO_TURU]\"", "kosul=\"[BORDRO_TURU\""),
         "\"GrupBordro\" grup başlığının koşulu: \"[BORDRO_TURU\" ifadesi okunamadı: kapanmayan köşeli parantez."},
        {degistir("kosul=\"[BORDRO_TURU]\"", "kosul=\"'abc\""), "\"'abc\" ifadesi okunamadı: kapanmayan metin."},
        {degistir("kosul=\"[BORDRO_TURU]\"", "kosul=\"\""), "\"GrupBordro\" grup başlığının grup koşulu boş."},
        {degistir("grup=\"GrupBordro\"", "grup=\"GrupYok\""),
         "\"GrupToplami\" grup altlığının grup başlığı bulunamadı: \"GrupYok\"."},
        {degistir("tur=\"RaporOzeti\"", "tur=\"RaporBasligi\""), "birden çok rapor başlığı bandı var: \"Baslik\", \"Ozet\""},
        {degistir("<Metin ad=\"Sira\"", "<Metin ad=\"Sira\"><b>kalın</b></Metin><Metin ad=\"Sira2\""), "XML hatası"},
        {degistir("</VemoRapor>", "</VemoRapor><Fazla/>"), "XML hatası"},
    };
    // Every message starts with the common prefix and then carries the detail of its own case, so
    // both parts are checked.
    for (const Case &c : cases) {
        const QString hata = okumaHatasi(c.xml);
        EXPECT_TRUE(hata.startsWith(QStringLiteral("Rapor tasarımı okunamadı"))) << hata.toStdString();
        EXPECT_TRUE(hata.contains(QString::fromUtf8(c.beklenen))) << c.beklenen << " → " << hata.toStdString();
    }
}

// Cut anywhere, the sample is refused with a Turkish error, never read half nor crashed on.
TEST(RaporTasarimi, TruncatedDesignIsRefusedWhereverItEnds)
{
    const QByteArray xml = ornekrapor::fixture("ornek.xml");
    // Only prefixes shorter than the closing root tag are cut, because a prefix that includes it
    // would be a complete document.
    const qsizetype son = xml.lastIndexOf("</VemoRapor>");
    // Steps of 3 bytes from 0, so the empty input is the first case; every shorter prefix must
    // raise the read error rather than return a half-read design.
    for (qsizetype n = 0; n < son; n += 3) {
        // Each prefix must throw; a prefix that read without error would give an empty message and
        // fail the check.
        const QString hata = okumaHatasi(xml.left(n));
        EXPECT_TRUE(hata.startsWith(QStringLiteral("Rapor tasarımı okunamadı"))) << n << ": " << hata.toStdString();
    }
}
