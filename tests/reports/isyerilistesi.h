/*
 * Builds the data and design for a grouped staff list that the report tests print. liste() fills a
 * "Personel" table whose every value is computed from the row index, so each run gives the same
 * rows and totals. tasarim() makes one page whose data band walks that table, grouped on [ISYERI],
 * with per-group and grand sums of the money columns. A single column table lays out the captions,
 * cells and sums, so all three line up at the same x positions.
 */
#pragma once
// An employee list grouped by workplace, as the office prints it: title, captions on every page,
// a header and sums per workplace, the grand total, "Sayfa n / m" at the foot. 124 employees in four
// workplaces on A4 upright: three pages.
#include "reports/raportasarimi.h"
#include "reports/tabloverikaynagi.h"

#include <QDate>

namespace isyerilistesi {

inline TTabloVeriKaynagi liste(int n = 124)
{
    static const char *const adlar[] = {"Ayşe",  "Mehmet", "Fatma", "Ali",   "Zeynep", "Mustafa", "Emine",  "Hüseyin",
                                        "Hatice", "İbrahim", "Elif", "Hasan", "Merve",  "Osman",   "Esra",   "Yusuf",
                                        "Büşra", "Murat",  "Gül",   "Ömer",  "Sevgi",  "Kemal",   "Derya",  "Işıl"};
    static const char *const soyadlar[] = {"Yılmaz", "Öztürk", "Şahin", "Çelik", "Kaya",  "Demir", "Arslan",
                                           "Doğan",  "Kılıç",  "Aslan", "Çetin", "Kara",  "Koç",   "Kurt",
                                           "Özdemir", "Şimşek", "Polat", "Erdoğan", "Aydın", "Yıldız", "Güneş"};
    static const char *const isyerleri[] = {"Ankara Merkez", "İstanbul Şube", "İzmir Depo", "Iğdır Saha Ofisi"};
    static const char *const gorevler[] = {"Muhasebe Uzmanı", "Memur", "Şoför", "İnsan Kaynakları Uzmanı", "Tekniker",
                                           "Bölge Sorumlusu"};
    TTabloVeriKaynagi t(QStringLiteral("Personel"),
                        {QStringLiteral("ISYERI"), QStringLiteral("SICIL_NO"), QStringLiteral("ADSOY"), QStringLiteral("GOREV"),
                         QStringLiteral("GIRIS_TARIHI"), QStringLiteral("BRUT"), QStringLiteral("NET")});
    for (int i = 0; i < n; ++i) {
        // brut moves with (i × 7919) mod 3100; for i = 1 that remainder is 1719, so brut =
        // 17002.12 + 1719 × 11.25 = 36340.87. net is 0.7115 of brut, rounded to cents.
        const double brut = 17002.12 + (i * 7919 % 3100) * 11.25;
        // i * 4 / n splits the rows into four equal runs in index order; for n = 124, rows 0–30 go
        // to the first workplace, rows 31–61 to the second, and so on, so each workplace's rows
        // are contiguous.
        t.SatirEkle({QString::fromUtf8(isyerleri[i * 4 / n]), QStringLiteral("%1").arg(1001 + i),
                     QString::fromUtf8(adlar[i % 24]) + u' ' + QString::fromUtf8(soyadlar[(i * 7) % 21]),
                     QString::fromUtf8(gorevler[(i * 5) % 6]), QDate(2008, 3, 1).addDays(i * 53), brut,
                     std::round(brut * 0.7115 * 100) / 100});
    }
    return t;
}

// Makes a text object at the given place and size in its band, in DejaVu Sans (size 8 unless
// given), centred vertically.
inline TRaporNesnesi metin(const QString &ad, double x, double y, double w, double h, const QString &icerik, double boyut = 8,
                           bool kalin = false)
{
    TRaporNesnesi n;
    n.Adi = ad;
    n.X = x;
    n.Y = y;
    n.Genislik = w;
    n.Yukseklik = h;
    n.Metin = icerik;
    n.YaziTipi.Adi = QStringLiteral("DejaVu Sans");
    n.YaziTipi.Boyut = boyut;
    n.YaziTipi.Kalin = kalin;
    n.Dikey = TDikeyHiza::Orta;
    return n;
}

inline TRaporTasarimi tasarim()
{
    struct Sutun
    {
        const char *alan;
        const char *baslik;
        double genislik;
        const char *bicim;
        TYatayHiza hiza;
    } sutunlar[] = {{"SICIL_NO", "Sicil No", 18, "", TYatayHiza::Orta},
                    {"ADSOY", "Adı Soyadı", 47, "", TYatayHiza::Sol},
                    {"GOREV", "Görevi", 45, "", TYatayHiza::Sol},
                    {"GIRIS_TARIHI", "Giriş Tarihi", 22, "dd.mm.yyyy", TYatayHiza::Orta},
                    {"BRUT", "Brüt Ücret", 29, ",0.00", TYatayHiza::Sag},
                    {"NET", "Net Ücret", 29, ",0.00", TYatayHiza::Sag}};
    // gri fills the column captions and acik fills the workplace header.
    const QColor gri(0xe6, 0xe6, 0xe6), acik(0xf3, 0xf3, 0xf3);
    TTasarimSayfasi s;
    s.Adi = QStringLiteral("Sayfa1");
    // An A4 page of 210 minus margins of 10 and 10 leaves 190, the width of the title and the sum
    // of the column widths (18 + 47 + 45 + 22 + 29 + 29).
    s.SolKenar = s.SagKenar = 10;
    s.UstKenar = s.AltKenar = 12;

    TRaporBandi baslik;
    baslik.Tur = TBantTuru::RaporBasligi;
    baslik.Adi = QStringLiteral("Baslik");
    baslik.Yukseklik = 18;
    TRaporNesnesi b = metin(QStringLiteral("RaporAdi"), 0, 0, 190, 8, QStringLiteral("PERSONEL LİSTESİ"), 13, true);
    b.Yatay = TYatayHiza::Orta;
    baslik.Nesneler << b;
    TRaporNesnesi alt = metin(QStringLiteral("RaporAltBaslik"), 0, 8, 190, 6, QStringLiteral("İşyerlerine göre, [Donem] dönemi"), 9);
    alt.Yatay = TYatayHiza::Orta;
    baslik.Nesneler << alt;

    TRaporBandi sayfaBasligi;
    sayfaBasligi.Tur = TBantTuru::SayfaBasligi;
    sayfaBasligi.Adi = QStringLiteral("SutunBasliklari");
    sayfaBasligi.Yukseklik = 7;
    TRaporBandi grup;
    grup.Tur = TBantTuru::GrupBasligi;
    grup.Adi = QStringLiteral("GrupIsyeri");
    grup.Kosul = QStringLiteral("[ISYERI]");
    grup.Tekrarla = true;
    grup.Yukseklik = 8;
    TRaporNesnesi g = metin(QStringLiteral("IsyeriAdi"), 0, 2, 190, 6, QStringLiteral("İşyeri: [ISYERI] ([COUNT()] kişi)"), 9, true);
    g.Dolgu = acik;
    g.Kenarlar = KenarHepsi;
    grup.Nesneler << g;
    TRaporBandi veri;
    veri.Tur = TBantTuru::AnaVeri;
    veri.Adi = QStringLiteral("Satirlar");
    veri.VeriKaynagi = QStringLiteral("Personel");
    veri.Yukseklik = 5;
    TRaporBandi toplam;
    toplam.Tur = TBantTuru::GrupAltligi;
    toplam.Adi = QStringLiteral("GrupToplami");
    // The footer is tied to its group header by the header's name, so the two names have to match.
    toplam.Grup = grup.Adi;
    toplam.Yukseklik = 6;
    // The label's width of 132 is the sum of the four columns before BRUT (18 + 47 + 45 + 22), so
    // its right-aligned text ends where the sums begin.
    TRaporNesnesi tm = metin(QStringLiteral("GrupToplamMetni"), 0, 0, 132, 5, QStringLiteral("[ISYERI] toplamı"), 8, true);
    tm.Yatay = TYatayHiza::Sag;
    toplam.Nesneler << tm;
    TRaporBandi ozet;
    ozet.Tur = TBantTuru::RaporOzeti;
    ozet.Adi = QStringLiteral("Ozet");
    ozet.Yukseklik = 9;
    TRaporNesnesi om = metin(QStringLiteral("GenelToplamMetni"), 0, 2, 132, 6, QStringLiteral("Genel toplam ([COUNT()] kişi)"), 8, true);
    om.Yatay = TYatayHiza::Sag;
    om.Kenarlar = KenarUst | KenarAlt;
    om.KenarKalinligi = 0.4;
    ozet.Nesneler << om;
    TRaporBandi altlik;
    altlik.Tur = TBantTuru::SayfaAltligi;
    altlik.Adi = QStringLiteral("Altlik");
    altlik.Yukseklik = 7;
    TRaporNesnesi kurum = metin(QStringLiteral("Kurum"), 0, 2, 120, 5, QStringLiteral("Örnek Belediyesi – İnsan Kaynakları Müdürlüğü"), 7);
    kurum.Kenarlar = KenarUst;
    kurum.KenarKalinligi = 0.2;
    // Placed at 120 with width 70, the page number ends at 190, the right edge of the printable
    // width.
    TRaporNesnesi no = metin(QStringLiteral("SayfaNo"), 120, 2, 70, 5, QStringLiteral("Sayfa [Page#] / [TotalPages#]"), 7);
    no.Yatay = TYatayHiza::Sag;
    no.Kenarlar = KenarUst;
    altlik.Nesneler << kurum << no;

    // x sums the widths of the earlier columns, and the caption, cell and sums of each column all
    // start at it.
    double x = 0;
    for (const Sutun &c : sutunlar) {
        const QString alan = QLatin1String(c.alan);
        TRaporNesnesi h = metin(QStringLiteral("Baslik") + alan, x, 0, c.genislik, 7, QString::fromUtf8(c.baslik), 8, true);
        h.Kenarlar = KenarHepsi;
        h.Dolgu = gri;
        // Captions of right-aligned columns go right, and all other captions are centred.
        h.Yatay = c.hiza == TYatayHiza::Sag ? TYatayHiza::Sag : TYatayHiza::Orta;
        sayfaBasligi.Nesneler << h;
        TRaporNesnesi d = metin(alan, x, 0, c.genislik, 5, QStringLiteral("[") + alan + u']');
        d.Kenarlar = KenarHepsi;
        d.KenarKalinligi = 0.1;
        d.Bicim = QLatin1String(c.bicim);
        d.Yatay = c.hiza;
        d.BandaUzat = true;
        veri.Nesneler << d;
        // Only the right-aligned columns, BRUT and NET, get sums, and each sum uses its column's
        // format.
        if (c.hiza == TYatayHiza::Sag) {
            TRaporNesnesi t = metin(QStringLiteral("Toplam") + alan, x, 0, c.genislik, 5, QStringLiteral("[SUM([") + alan + QStringLiteral("])]"), 8, true);
            t.Bicim = d.Bicim;
            t.Yatay = TYatayHiza::Sag;
            t.Kenarlar = KenarAlt;
            toplam.Nesneler << t;
            // The grand total is a copy of the group sum, moved to y 2 with height 6 to match the
            // "Genel toplam" label, and ruled above and below.
            TRaporNesnesi o = t;
            o.Adi = QStringLiteral("Genel") + alan;
            o.Y = 2;
            o.Yukseklik = 6;
            o.Kenarlar = KenarUst | KenarAlt;
            o.KenarKalinligi = 0.4;
            ozet.Nesneler << o;
        }
        x += c.genislik;
    }
    // The bands are listed in this order: title, captions, group header, rows, group footer,
    // summary, page footer.
    s.Bantlar = {baslik, sayfaBasligi, grup, veri, toplam, ozet, altlik};
    TRaporTasarimi t;
    t.Adi = QStringLiteral("Personel Listesi");
    t.Sayfalar = {s};
    return t;
}

} // namespace isyerilistesi
