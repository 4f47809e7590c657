#include "ornekrapor.h"

#include "reports/rapormotoru.h"
#include "reports/sayfadokumu.h"

#include "core/verror.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text of every text primitive of a page, in order.
QStringList metinler(const TSayfa &s)
{
    QStringList out;
    for (const TSayfaOgesi &o : s.Ogeler)
        if (o.Tur == TOgeTuru::Metin)
            out << o.Metin;
    return out;
}

} // namespace

// The whole layout of the sample against its checked-in dump: title, column heads on each page, the
// payroll-type groups with their counts and sums, the first group going on over a page break with its
// header repeated, the growing memo, blank zero amount, page sums and "Sayfa n / 2", the summary.
// On a difference the new dump goes to /tmp/vemo-rapor-actual/ to be looked at (and copied over when right).
TEST(RaporMotoru, SampleLayoutMatchesGoldenDump)
{
    const QString dokum = SayfaDokumu(ornekrapor::sayfalar());
    const QString beklenen = QString::fromUtf8(ornekrapor::fixture("ornek-dokum.txt"));
    if (dokum != beklenen) {
        QDir().mkpath(QStringLiteral("/tmp/vemo-rapor-actual"));
        QFile f(QStringLiteral("/tmp/vemo-rapor-actual/ornek-dokum.txt"));
        if (f.open(QIODevice::WriteOnly))
            f.write(dokum.toUtf8());
    }
    EXPECT_EQ(dokum, beklenen);
}

// What the golden dump shows, said once in words so that a changed dump is read against it.
TEST(RaporMotoru, SamplePagesGroupsAndSums)
{
    const QList<TSayfa> sayfalar = ornekrapor::sayfalar();
    ASSERT_EQ(sayfalar.size(), 2);
    const QStringList s1 = metinler(sayfalar[0]);
    const QStringList s2 = metinler(sayfalar[1]);
    EXPECT_EQ(s1.first(), QStringLiteral("Personel Listesi – Örnek Belediyesi"));
    EXPECT_TRUE(s1.contains(QStringLiteral("BORDRO TÜRÜ: Sürekli İşçi (21 kişi)")));
    EXPECT_TRUE(s1.contains(QStringLiteral("Sayfa 1 / 2")));
    EXPECT_TRUE(s2.contains(QStringLiteral("Sayfa 2 / 2")));
    // The second page starts with the column heads and the repeated header of the group going on.
    EXPECT_EQ(s2.mid(0, 5), (QStringList{QStringLiteral("Sıra"), QStringLiteral("Adı Soyadı"), QStringLiteral("Açıklama"),
                                         QStringLiteral("Tutar"), QStringLiteral("BORDRO TÜRÜ: Sürekli İşçi (21 kişi)")}));
    EXPECT_TRUE(s2.contains(QStringLiteral("BORDRO TÜRÜ: Geçici İşçi (6 kişi)")));
    // Group sums: rows 0-20 and 21-26 of 17002.12 + i × 1234.5, row 5 being 0.
    EXPECT_TRUE(s2.contains(QStringLiteral("593.114,90"))) << s2.join(u'\n').toStdString();
    EXPECT_TRUE(s2.contains(QStringLiteral("276.077,22"))) << s2.join(u'\n').toStdString();
    // Page sums in the page footer count the rows of their own page.
    int satirlar = 0;
    for (const TSayfa &s : sayfalar)
        for (const QString &m : metinler(s))
            if (m.startsWith(QStringLiteral("Bu sayfadaki ")))
                satirlar += m.section(u' ', 2, 2).toInt();
    EXPECT_EQ(satirlar, 27);
    // The zero amount of row 6 prints nothing, and [Line#] numbers the rows through the report.
    EXPECT_TRUE(s1.contains(QStringLiteral("27")) || s2.contains(QStringLiteral("27")));
}

TEST(RaporMotoru, GrowingMemoMakesItsRowTaller)
{
    const QList<TSayfa> sayfalar = ornekrapor::sayfalar();
    double uzun = 0, kisa = 0;
    for (const TSayfaOgesi &o : sayfalar[0].Ogeler) {
        if (o.Tur != TOgeTuru::Metin || o.NesneAdi != u"Aciklama")
            continue;
        if (o.Metin.startsWith(QStringLiteral("Yıl içinde")))
            uzun = o.Alan.height();
        else
            kisa = o.Alan.height();
    }
    EXPECT_DOUBLE_EQ(kisa, 5);
    EXPECT_GT(uzun, 2 * kisa);
    // Its neighbours stretch to the grown row, so the frame lines stay closed.
    for (const TSayfaOgesi &o : sayfalar[0].Ogeler) {
        if (o.NesneAdi == u"AdSoyad" && o.Metin == u"Fatma Şahin")
            EXPECT_DOUBLE_EQ(o.Alan.height(), uzun);
    }
}

// Two cells of a row that both grow with their text and stretch to the row's height (as the payroll
// registers' "Görevi / Sicil No" and "Adı ve Soyadı / T.C. No"): the row is as tall as the taller text,
// and both cells and the next row follow it.
TEST(RaporMotoru, CellsThatGrowAndStretchMakeTheirRowTaller)
{
    TTasarimSayfasi s;
    TRaporBandi v;
    v.Tur = TBantTuru::AnaVeri;
    v.Adi = QStringLiteral("V");
    v.VeriKaynagi = QStringLiteral("T");
    v.Yukseklik = 5;
    for (const char *alan : {"A", "B"}) {
        TRaporNesnesi n;
        n.Adi = QLatin1String(alan);
        n.X = n.Adi == u"A" ? 0 : 20;
        n.Genislik = 20;
        n.Yukseklik = 5;
        n.Metin = QLatin1Char('[') + n.Adi + QLatin1Char(']');
        n.Buyur = true;
        n.BandaUzat = true;
        v.Nesneler.append(n);
    }
    s.Bantlar = {v};
    TRaporTasarimi t;
    t.Sayfalar = {s};
    TTabloVeriKaynagi k(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")});
    k.SatirEkle({QStringLiteral("kısa"), QStringLiteral("bir\niki\nüç\ndört")});
    k.SatirEkle({QStringLiteral("ikinci"), QStringLiteral("satır")});
    TRaporMotoru m(t);
    m.KaynakEkle(k);
    const QList<TSayfa> sayfalar = m.Hazirla();
    QList<QRectF> alanlar;
    for (const TSayfaOgesi &o : sayfalar.first().Ogeler)
        alanlar << o.Alan;
    ASSERT_EQ(alanlar.size(), 4);
    EXPECT_GT(alanlar[1].height(), 10);
    EXPECT_DOUBLE_EQ(alanlar[0].height(), alanlar[1].height());
    EXPECT_DOUBLE_EQ(alanlar[2].top(), alanlar[1].bottom());
}

namespace {

// A design of one data band of 10 mm rows grouped by GRUP, with a 10 mm group header and, when asked,
// a 10 mm page header naming the group ("Sayfa grubu [GRUP]").
TRaporTasarimi gruplu(bool yeniSayfa, bool birArada, bool sayfaBasligi = false)
{
    TRaporTasarimi t;
    TTasarimSayfasi s;
    s.Kagit = QStringLiteral("Ozel");
    s.KagitGenisligi = 100;
    s.KagitYuksekligi = 100; // 80 mm for bands
    TRaporBandi g;
    g.Tur = TBantTuru::GrupBasligi;
    g.Adi = QStringLiteral("G");
    g.Yukseklik = 10;
    g.Kosul = QStringLiteral("[GRUP]");
    g.YeniSayfa = yeniSayfa;
    g.BirArada = birArada;
    TRaporNesnesi n;
    n.Adi = QStringLiteral("GrupAdi");
    n.Genislik = 80;
    n.Yukseklik = 5;
    n.Metin = QStringLiteral("Grup [GRUP]");
    g.Nesneler.append(n);
    TRaporBandi v;
    v.Tur = TBantTuru::AnaVeri;
    v.Adi = QStringLiteral("V");
    v.VeriKaynagi = QStringLiteral("T");
    v.Yukseklik = 10;
    n.Adi = QStringLiteral("Ad");
    n.Metin = QStringLiteral("[AD]");
    v.Nesneler.append(n);
    s.Bantlar = {g, v};
    if (sayfaBasligi) {
        TRaporBandi p;
        p.Tur = TBantTuru::SayfaBasligi;
        p.Adi = QStringLiteral("P");
        p.Yukseklik = 10;
        n.Adi = QStringLiteral("SayfaGrubu");
        n.Metin = QStringLiteral("Sayfa grubu [GRUP]");
        p.Nesneler.append(n);
        s.Bantlar.prepend(p);
    }
    t.Sayfalar = {s};
    return t;
}

// Which page each group header went to.
QList<int> grupSayfalari(const TRaporTasarimi &t, const TTabloVeriKaynagi &k)
{
    TRaporMotoru m(t);
    m.KaynakEkle(k);
    const QList<TSayfa> sayfalar = m.Hazirla();
    QList<int> out;
    for (int i = 0; i < sayfalar.size(); ++i)
        for (const TSayfaOgesi &o : sayfalar[i].Ogeler)
            if (o.NesneAdi == u"GrupAdi")
                out << i + 1;
    return out;
}

} // namespace

TEST(RaporMotoru, NewPagePerGroupAndKeepTogether)
{
    // Groups of 3, 4 and 2 rows: 40, 50 and 30 mm with their headers.
    TTabloVeriKaynagi k(QStringLiteral("T"), {QStringLiteral("GRUP"), QStringLiteral("AD")});
    for (int i = 0; i < 9; ++i)
        k.SatirEkle({i < 3 ? 1 : (i < 7 ? 2 : 3), QStringLiteral("Satır %1").arg(i + 1)});
    EXPECT_EQ(grupSayfalari(gruplu(false, false), k), (QList<int>{1, 1, 2})); // group 2 is split over the break
    EXPECT_EQ(grupSayfalari(gruplu(false, true), k), (QList<int>{1, 2, 2}));  // kept together: 40 + 50 > 80
    EXPECT_EQ(grupSayfalari(gruplu(true, false), k), (QList<int>{1, 2, 3}));
}

// A page header that prints a field of the data reads the first row of its page: a group that starts
// a page (a new page per group, kept together, or running over) names itself there, not its neighbour.
TEST(RaporMotoru, APageHeaderReadsTheFirstRowOfItsPage)
{
    TTabloVeriKaynagi k(QStringLiteral("T"), {QStringLiteral("GRUP"), QStringLiteral("AD")});
    QHash<QString, int> grubu;
    for (int i = 0; i < 9; ++i) {
        const int g = i < 3 ? 1 : (i < 7 ? 2 : 3);
        k.SatirEkle({g, QStringLiteral("Satır %1").arg(i + 1)});
        grubu.insert(QStringLiteral("Satır %1").arg(i + 1), g);
    }
    struct Case
    {
        const char *name;
        bool yeniSayfa, birArada;
        int sayfaSayisi;
    };
    // Groups of 40, 50 and 30 mm with their headers on pages of 70 mm below the page header.
    const Case cases[] = {{"a new page per group", true, false, 3},
                          {"groups kept together", false, true, 3},
                          {"a group running over the page break", false, false, 2}};
    for (const Case &c : cases) {
        TRaporMotoru m(gruplu(c.yeniSayfa, c.birArada, true));
        m.KaynakEkle(k);
        const QList<TSayfa> sayfalar = m.Hazirla();
        ASSERT_EQ(sayfalar.size(), c.sayfaSayisi) << c.name;
        for (int p = 0; p < sayfalar.size(); ++p) {
            QString baslik, ilkSatir;
            for (const TSayfaOgesi &o : sayfalar[p].Ogeler) {
                if (o.NesneAdi == u"SayfaGrubu")
                    baslik = o.Metin;
                else if (o.NesneAdi == u"Ad" && ilkSatir.isEmpty())
                    ilkSatir = o.Metin;
            }
            ASSERT_FALSE(ilkSatir.isEmpty()) << c.name << ", page " << p + 1;
            EXPECT_EQ(baslik, QStringLiteral("Sayfa grubu %1").arg(grubu.value(ilkSatir)))
                << c.name << ", page " << p + 1 << " begins with " << ilkSatir.toStdString();
        }
    }
}

TEST(RaporMotoru, EmptySourcePrintsHeadersAndSummary)
{
    const TRaporTasarimi t = ornekrapor::tasarim();
    const TTabloVeriKaynagi bos(QStringLiteral("Liste"), ornekrapor::liste().AlanAdlari());
    const TTabloVeriKaynagi kurum = ornekrapor::kurum();
    TRaporMotoru m(t);
    m.KaynakEkle(bos);
    m.KaynakEkle(kurum);
    const QList<TSayfa> sayfalar = m.Hazirla();
    ASSERT_EQ(sayfalar.size(), 1);
    const QStringList s = metinler(sayfalar[0]);
    EXPECT_TRUE(s.contains(QStringLiteral("Sıra")));
    EXPECT_TRUE(s.contains(QStringLiteral("Genel toplam (0 kişi, ortalama 0,00, en yüksek 0,00): 0,00")));
    EXPECT_TRUE(s.contains(QStringLiteral("Sayfa 1 / 1")));
}

TEST(RaporMotoru, DesignErrorsNameTheBandOrObjectAndExpression)
{
    struct Case
    {
        const char *nesne; // object whose text is replaced, or empty
        const char *metin;
        const char *beklenen;
    } cases[] = {
        {"AdSoyad", "[ADSOYAD]", "\"AdSoyad\" nesnesinin \"ADSOYAD\" ifadesinde bilinmeyen alan ADSOYAD."},
        {"MemoBaslik3", "[Kurum.\"ADRES\"]",
         "\"MemoBaslik3\" nesnesinin \"Kurum.\"ADRES\"\" ifadesinde Kurum veri kaynağında bilinmeyen alan ADRES."},
        {"MemoBaslik3", "[Sirket.\"UNVAN\"]", "bilinmeyen veri kaynağı Sirket"},
        {"Tutar", "[[TUTAR] / ([TUTAR] - [TUTAR])]",
         "\"Tutar\" nesnesinin \"[[TUTAR] / ([TUTAR] - [TUTAR])]\" ifadesi: Sıfıra bölme"},
        {"Sira", "[Yaziyla(-[TUTAR] - 1)]", "\"Sira\" nesnesinin \"[Yaziyla(-[TUTAR] - 1)]\" ifadesi: Negatif tutar"},
    };
    for (const Case &c : cases) {
        TRaporTasarimi t = ornekrapor::tasarim();
        ASSERT_TRUE(t.MetinAta(QString::fromUtf8(c.nesne), QString::fromUtf8(c.metin)));
        const TTabloVeriKaynagi liste = ornekrapor::liste();
        const TTabloVeriKaynagi kurum = ornekrapor::kurum();
        TRaporMotoru m(t);
        m.KaynakEkle(liste);
        m.KaynakEkle(kurum);
        try {
            m.Hazirla();
            ADD_FAILURE() << c.metin;
        } catch (const VemoError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.beklenen))) << e.message().toStdString();
        }
    }
}

TEST(RaporMotoru, DataBandWithoutItsSource)
{
    const TRaporTasarimi t = ornekrapor::tasarim();
    const TTabloVeriKaynagi kurum = ornekrapor::kurum();
    TRaporMotoru m(t);
    m.KaynakEkle(kurum);
    try {
        m.Hazirla();
        ADD_FAILURE();
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("\"Satirlar\" bandının veri kaynağı bulunamadı: \"Liste\"."));
    }
}

// Pictures come from a field's image bytes or from a file, fitted into their object with their aspect
// ratio; a missing file, or something that is not a plain file, prints no picture.
TEST(RaporMotoru, PicturesFromFieldsAndFiles)
{
    QImage kirmizi(40, 10, QImage::Format_RGB32);
    kirmizi.fill(Qt::red);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        kirmizi.save(&b, "PNG");
    }
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("logo.png"));
    QImage(10, 20, QImage::Format_RGB32).save(dosya);

    struct Case
    {
        QString ifade;
        QString dosya;
        QRectF alan; // empty: no picture
    } cases[] = {
        {QStringLiteral("[LOGO]"), {}, QRectF(10, 12.5, 20, 5)}, // 40 × 10 into 20 × 10 mm
        {{}, dosya, QRectF(17.5, 10, 5, 10)},                    // 10 × 20 into 20 × 10 mm
        {QStringLiteral("[YOL]"), {}, QRectF(17.5, 10, 5, 10)},  // a file named by a field
        {{}, dir.filePath(QStringLiteral("yok.png")), QRectF()},
        {{}, QStringLiteral("/dev/zero"), QRectF()},
    };
    for (const Case &c : cases) {
        TRaporTasarimi t;
        TTasarimSayfasi s;
        TRaporBandi ozet;
        ozet.Tur = TBantTuru::RaporOzeti;
        ozet.Adi = QStringLiteral("Ozet");
        ozet.Yukseklik = 10;
        TRaporNesnesi n;
        n.Tur = TNesneTuru::Resim;
        n.Adi = QStringLiteral("Logo");
        n.Genislik = 20;
        n.Yukseklik = 10;
        n.Metin = c.ifade;
        n.Dosya = c.dosya;
        ozet.Nesneler.append(n);
        s.Bantlar = {ozet};
        t.Sayfalar = {s};
        const TTabloVeriKaynagi k(QStringLiteral("Kurum"), {QStringLiteral("LOGO"), QStringLiteral("YOL")}, {{png, dosya}});
        TRaporMotoru m(t);
        m.KaynakEkle(k);
        const QList<TSayfa> sayfalar = m.Hazirla();
        ASSERT_EQ(sayfalar.size(), 1);
        if (c.alan.isEmpty()) {
            EXPECT_TRUE(sayfalar[0].Ogeler.isEmpty()) << c.dosya.toStdString();
            continue;
        }
        ASSERT_EQ(sayfalar[0].Ogeler.size(), 1) << c.ifade.toStdString();
        const TSayfaOgesi &o = sayfalar[0].Ogeler[0];
        EXPECT_EQ(o.Tur, TOgeTuru::Resim);
        EXPECT_EQ(o.Alan, c.alan) << c.ifade.toStdString() << c.dosya.toStdString();
        EXPECT_FALSE(o.Resim.isNull());
    }
}
