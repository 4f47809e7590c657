// The designer's editing without a window: the picture's geometry, bands, clipboard and undo.
#include "ornekrapor.h"

#include "reports/tasarimduzenleyici.h"

#include "core/verror.h"

#include <gtest/gtest.h>

namespace {

// Band order in the sample: Baslik, SutunBasliklari, GrupBordro, Satirlar, GrupToplami, Ozet, Altlik.
int bantNo(const TTasarimDuzenleyici &d, const char *ad)
{
    // Returns the index of the first band on the current page whose Adi equals the given name, or
    // -1 when none does. Looking bands up by name keeps the tests right after inserts and deletes
    // shift the indexes.
    const QList<TRaporBandi> &b = d.Sayfa().Bantlar;
    for (int i = 0; i < b.size(); ++i)
        if (b[i].Adi == QLatin1String(ad))
            return i;
    return -1;
}

// Lists the current page's band names in order, so a whole band layout can be checked in one
// expectation.
QStringList bantAdlari(const TTasarimDuzenleyici &d)
{
    QStringList out;
    for (const TRaporBandi &b : d.Sayfa().Bantlar)
        out << b.Adi;
    return out;
}

} // namespace

TEST(TasarimDuzenleyici, LaysTheBandsOutFromTheTopMarginUnderTheirTitles)
{
    const TTasarimDuzenleyici d(ornekrapor::tasarim());
    // Each band gets a title strip of this height above its body, so every band's top moves down
    // by it.
    const double b = TTasarimDuzenleyici::BaslikYuksekligi;
    // A5 landscape, 10 mm margins: the first title at the top margin, its band under it.
    EXPECT_EQ(d.BaslikAlani(0), QRectF(10, 10, 190, b));
    // Band 0's body starts right under its title, at 10 + b, with the sample's height of 8.
    EXPECT_EQ(d.BantAlani(0), QRectF(10, 10 + b, 190, 8));
    // Worked: band 1's top is 10 (margin) + b (band 0's title) + 8 (band 0's body) + b (its own
    // title), so each band adds its title and its own height.
    EXPECT_EQ(d.BantAlani(1), QRectF(10, 10 + b + 8 + b, 190, 6));
    // Object rectangles are in page coordinates: Tutar's band-relative X of 155 plus the 10 mm
    // left margin gives 165, and its Y of 0 puts it at the top of band 3's body.
    EXPECT_EQ(d.NesneAlani(QStringLiteral("Tutar")), QRectF(165, d.BantAlani(3).top(), 35, 5));
    // While the bands fit, the picture is exactly the paper size.
    EXPECT_EQ(d.GorunumBoyutu(), QSizeF(210, 148));
    // Bands that need more than the paper lengthen the picture.
    TRaporTasarimi uzun = ornekrapor::tasarim();
    // Band 5 (Ozet) at 200 mm is far taller than the 148 mm paper.
    uzun.Sayfalar[0].Bantlar[5].Yukseklik = 200;
    const TTasarimDuzenleyici u(uzun);
    // The height then follows the last band's bottom plus the 10 mm bottom margin.
    EXPECT_DOUBLE_EQ(u.GorunumBoyutu().height(), u.BantAlani(6).bottom() + 10);
}

TEST(TasarimDuzenleyici, FindsWhatLiesUnderAPoint)
{
    TTasarimDuzenleyici d(ornekrapor::tasarim());
    // Hit tolerance in millimetres, used by every Bul call below.
    const double tolerans = 1;
    const QRectF tutar = d.NesneAlani(QStringLiteral("Tutar"));
    const QRectF cizgi = d.NesneAlani(QStringLiteral("OzetCizgisi"));
    // Each case gives a point, the band index expected (-1 for none), whether the band's title
    // strip was hit, and the object name expected (empty for none).
    const struct
    {
        const char *neresi;
        QPointF nokta;
        int bant;
        bool baslik;
        const char *nesne;
    } durumlar[] = {
        {"in an object", tutar.center(), 3, false, "Tutar"},
        {"just outside it, within the tolerance", tutar.topRight() + QPointF(0.8, 1), 3, false, "Tutar"},
        {"on a line with no height", QPointF(cizgi.left() + 5, cizgi.top() + 0.3), 5, false, "OzetCizgisi"},
        {"a band's title", d.BaslikAlani(2).center(), 2, true, ""},
        {"a band's empty body", d.BantAlani(6).topLeft() + QPointF(125, 0.5), 6, false, ""},
        {"the margin", QPointF(3, 3), -1, false, ""},
    };
    // No object is selected yet, so no point may report a handle.
    for (const auto &c : durumlar) {
        const TTasarimDuzenleyici::TIsabet i = d.Bul(c.nokta, tolerans);
        EXPECT_EQ(i.Bant, c.bant) << c.neresi;
        EXPECT_EQ(i.Baslik, c.baslik) << c.neresi;
        EXPECT_EQ(i.Nesne, QString::fromUtf8(c.nesne)) << c.neresi;
        EXPECT_EQ(i.Tutamac, TTasarimDuzenleyici::TutamacYok) << c.neresi;
    }
    // The handles belong to the one selected object.
    d.NesneSec(QStringLiteral("Tutar"), false);
    // With Tutar the only selection, its corners and edge midpoints are handles: the bottom-right
    // corner gives SagAlt and the middle of the left edge gives Sol.
    EXPECT_EQ(d.Bul(tutar.bottomRight(), tolerans).Tutamac, TTasarimDuzenleyici::SagAlt);
    EXPECT_EQ(d.Bul(QPointF(tutar.left(), tutar.center().y()), tolerans).Tutamac, TTasarimDuzenleyici::Sol);
    // The second argument adds to the selection; with two objects selected, Tutar's corner is no
    // longer a handle.
    d.NesneSec(QStringLiteral("AdSoyad"), true);
    EXPECT_EQ(d.Bul(tutar.bottomRight(), tolerans).Tutamac, TTasarimDuzenleyici::TutamacYok);
}

TEST(TasarimDuzenleyici, DragsSnapToTheGridAndSizesKeepTheOppositeEdges)
{
    // Every case starts from a fresh sample with Tutar at X 155, Y 0, width 35, height 5, and
    // results are snapped to a 0.5 mm grid. Worked: the move ends at 155 + 3.3 = 158.3, snapped to
    // 158.5; the right handle gives 35 + 2.74 = 37.74, snapped to 37.5, and ignores the vertical
    // 9; the top-left handle moves the left and top edges by 1, so the right edge stays at 190 and
    // the bottom at 5.
    const struct
    {
        int tutamac; // TutamacYok: a move
        QPointF fark;
        QRectF sonuc; // x, y, width, height in the band
    } durumlar[] = {
        {TTasarimDuzenleyici::TutamacYok, {3.3, -0.2}, {158.5, 0, 35, 5}},
        {TTasarimDuzenleyici::Sag, {2.74, 9}, {155, 0, 37.5, 5}},
        {TTasarimDuzenleyici::SolUst, {1, 1}, {156, 1, 34, 4}},
        {TTasarimDuzenleyici::Alt, {0, -20}, {155, 0, 35, 0.5}}, // never below a grid step
    };
    for (const auto &c : durumlar) {
        TTasarimDuzenleyici d(ornekrapor::tasarim());
        d.NesneSec(QStringLiteral("Tutar"), false);
        d.SuruklemeBasla();
        if (c.tutamac == TTasarimDuzenleyici::TutamacYok)
            d.SurukleTasi(c.fark / 2); // on the way
        if (c.tutamac == TTasarimDuzenleyici::TutamacYok)
            d.SurukleTasi(c.fark);
        else
            d.SurukleBoyutlandir(c.tutamac, c.fark);
        d.SuruklemeBitir();
        const TRaporNesnesi &n = *d.Nesne(QStringLiteral("Tutar"));
        EXPECT_EQ(QRectF(n.X, n.Y, n.Genislik, n.Yukseklik), c.sonuc) << c.tutamac;
        // The whole drag is one undo step, and undoing it leaves the design counted as unchanged.
        d.GeriAl();
        EXPECT_DOUBLE_EQ(d.Nesne(QStringLiteral("Tutar"))->X, 155) << c.tutamac;
        EXPECT_FALSE(d.Degisti());
    }
}

TEST(TasarimDuzenleyici, ADragEndingOverAnotherBandTakesTheObjectsThere)
{
    TTasarimDuzenleyici d(ornekrapor::tasarim());
    d.NesneSec(QStringLiteral("GrupToplamMetni"), false);
    d.NesneSec(QStringLiteral("GrupToplamTutari"), true);
    // altlik holds the index of GrupToplami, the band both objects start in.
    const int altlik = bantNo(d, "GrupToplami"), ozet = bantNo(d, "Ozet");
    const QRectF once = d.NesneAlani(QStringLiteral("GrupToplamTutari"));
    // The vertical offset that puts the moved object's top 9 mm below Ozet's top.
    const QPointF fark(0, d.BantAlani(ozet).top() + 9 - once.top()); // 9 mm into the summary
    d.SuruklemeBasla();
    d.SurukleTasi(fark);
    // Passing a band index moves the selected objects into that band and keeps their offsets
    // relative to it: Y becomes 9 and X stays 155.
    d.SuruklemeBitir(ozet);
    EXPECT_EQ(d.NesneninBandi(QStringLiteral("GrupToplamMetni")), ozet);
    EXPECT_EQ(d.NesneninBandi(QStringLiteral("GrupToplamTutari")), ozet);
    EXPECT_TRUE(d.Sayfa().Bantlar[altlik].Nesneler.isEmpty());
    const TRaporNesnesi &n = *d.Nesne(QStringLiteral("GrupToplamTutari"));
    EXPECT_DOUBLE_EQ(n.Y, 9);
    EXPECT_DOUBLE_EQ(n.X, 155);
    EXPECT_EQ(d.SeciliBant(), ozet);
    // The band change and the new position go back together in this single step.
    d.GeriAl(); // one step, the band as it was
    EXPECT_EQ(d.NesneninBandi(QStringLiteral("GrupToplamTutari")), altlik);
    EXPECT_DOUBLE_EQ(d.Nesne(QStringLiteral("GrupToplamTutari"))->Y, 0);
}

TEST(TasarimDuzenleyici, BandsGoToTheirPlaceAndSingleKindsComeOnce)
{
    TTasarimDuzenleyici d(ornekrapor::tasarim());
    // The sample already holds bands of these kinds, so none of them may be added again, and
    // BantEkle throws VemoError when asked to.
    for (TBantTuru t : {TBantTuru::RaporBasligi, TBantTuru::SayfaBasligi, TBantTuru::AnaVeri, TBantTuru::GrupAltligi})
        EXPECT_FALSE(d.BantEklenebilir(t)) << int(t);
    EXPECT_THROW(d.BantEkle(TBantTuru::AnaVeri, QStringLiteral("Liste")), VemoError);
    // A new group is the innermost: after the other headers, its footer right after the data band.
    EXPECT_EQ(d.BantEkle(TBantTuru::GrupBasligi), 3);
    EXPECT_TRUE(d.BantEklenebilir(TBantTuru::GrupAltligi));
    // A footer becomes possible once a header has none. It goes to index 5, right after Satirlar,
    // which is now at 4.
    EXPECT_EQ(d.BantEkle(TBantTuru::GrupAltligi), 5);
    // The footer's Grup names the header it belongs to.
    EXPECT_EQ(d.Sayfa().Bantlar[5].Grup, QStringLiteral("GrupBasligi1"));
    EXPECT_EQ(bantAdlari(d), (QStringList{"Baslik", "SutunBasliklari", "GrupBordro", "GrupBasligi1", "Satirlar", "GrupAltligi1",
                                          "GrupToplami", "Ozet", "Altlik"}));
    // Deleting a group header takes its footer along; undo brings both back.
    d.BantSec(bantNo(d, "GrupBordro"));
    // Deleting GrupBordro also removes its footer, GrupToplami, so nine bands become seven.
    d.Sil();
    EXPECT_EQ(bantAdlari(d),
              (QStringList{"Baslik", "SutunBasliklari", "GrupBasligi1", "Satirlar", "GrupAltligi1", "Ozet", "Altlik"}));
    d.GeriAl();
    EXPECT_EQ(bantAdlari(d).size(), 9);
    // An empty page takes a data band with the source given.
    d.SayfaEkle();
    EXPECT_EQ(d.SayfaIndeksi(), 1);
    EXPECT_EQ(d.BantEkle(TBantTuru::AnaVeri, QStringLiteral("Kurum")), 0);
    EXPECT_EQ(d.Sayfa().Bantlar[0].VeriKaynagi, QStringLiteral("Kurum"));
    EXPECT_EQ(d.Sayfa().Bantlar[0].Adi, QStringLiteral("AnaVeri1"));
}

TEST(TasarimDuzenleyici, AFieldIsWrittenForTheBandItLandsIn)
{
    const struct
    {
        const char *kaynak;
        const char *bantKaynagi;
        const char *ifade;
    } durumlar[] = {
        {"Liste", "Liste", "[ADSOY]"},           {"liste", "Liste", "[ADSOY]"}, // names are found whatever their case
        {"Kurum", "Liste", "[Kurum.\"ADSOY\"]"}, {"Kurum", "", "[Kurum.\"ADSOY\"]"}, {"", "Liste", "[ADSOY]"},
    };
    // AlanIfadesi gives the bare [FIELD] when the field's source matches the band's source in any
    // case, or when the field's source is empty. Otherwise it gives Source."FIELD", and it does so
    // too when the band has no source.
    for (const auto &c : durumlar)
        EXPECT_EQ(TTasarimDuzenleyici::AlanIfadesi(QString::fromUtf8(c.kaynak), QStringLiteral("ADSOY"),
                                                   QString::fromUtf8(c.bantKaynagi)),
                  QString::fromUtf8(c.ifade));
}

TEST(TasarimDuzenleyici, PastedObjectsGetNamesOfTheirOwn)
{
    TTasarimDuzenleyici d(ornekrapor::tasarim());
    d.NesneSec(QStringLiteral("Tutar"), false);
    d.NesneSec(QStringLiteral("OzetCizgisi"), true);
    // The clipboard holds the selected objects as report XML.
    const QByteArray pano = d.Kopyala();
    ASSERT_TRUE(TRaporTasarimi::XmlMi(pano));
    // Into another band: in the same place, named by their kind.
    d.BantSec(bantNo(d, "Altlik"));
    // Pasting into the selected band keeps the band-relative places (X 155). New names come from
    // each object's kind plus a counter, and the pasted objects become the selection.
    d.Yapistir(pano);
    EXPECT_EQ(d.SeciliNesneler(), (QStringList{QStringLiteral("Metin1"), QStringLiteral("Cizgi1")}));
    EXPECT_DOUBLE_EQ(d.Nesne(QStringLiteral("Metin1"))->X, 155);
    EXPECT_EQ(d.NesneninBandi(QStringLiteral("Cizgi1")), bantNo(d, "Altlik"));
    // Not a design of objects: refused, the design as it was.
    EXPECT_THROW(d.Yapistir("<?xml version=\"1.0\"?><Baska/>"), VemoError);
    EXPECT_TRUE(d.Nesne(QStringLiteral("Metin1")));
    // The refused paste left no undo step, so one GeriAl removes the earlier paste.
    d.GeriAl();
    EXPECT_FALSE(d.Nesne(QStringLiteral("Metin1")));
}

TEST(TasarimDuzenleyici, EditsInARowWithOneKeyAreOneUndoStep)
{
    TTasarimDuzenleyici d(ornekrapor::tasarim());
    d.NesneSec(QStringLiteral("Tutar"), false);
    for (const char *metin : {"[T", "[TU", "[TUTAR] TL"})
        d.NesneleriDegistir([&](TRaporNesnesi &n) { n.Metin = QString::fromLatin1(metin); }, QStringLiteral("metin"));
    // Tasi has no key, so each nudge is its own step: X goes 155, 156, 157 and undoes one step at
    // a time.
    d.Tasi(1, 0);
    d.Tasi(1, 0);
    d.GeriAl();
    EXPECT_DOUBLE_EQ(d.Nesne(QStringLiteral("Tutar"))->X, 156);
    d.GeriAl();
    EXPECT_DOUBLE_EQ(d.Nesne(QStringLiteral("Tutar"))->X, 155);
    EXPECT_EQ(d.Nesne(QStringLiteral("Tutar"))->Metin, QStringLiteral("[TUTAR] TL"));
    // The third undo reverts all three merged text edits at once.
    d.GeriAl();
    EXPECT_EQ(d.Nesne(QStringLiteral("Tutar"))->Metin, QStringLiteral("[TUTAR]"));
    EXPECT_FALSE(d.GeriAlinabilir());
    EXPECT_FALSE(d.Degisti());
    // A change that does nothing is no step; a refused one leaves no trace.
    d.NesneleriDegistir([](TRaporNesnesi &) {});
    EXPECT_FALSE(d.GeriAlinabilir());
    // Object names clash whatever their case, so renaming Tutar to a case variant of AdSoyad is
    // refused.
    EXPECT_THROW(d.NesneyiYenidenAdlandir(QStringLiteral("Tutar"), QStringLiteral("adsoyad")), VemoError);
    TTasarimSayfasi dar = d.Sayfa();
    // Margins of 150 + 70 = 220 mm leave no width on the 210 mm page, so SayfaYapisiAta throws and
    // records no step.
    dar.SolKenar = 150;
    dar.SagKenar = 70;
    EXPECT_THROW(d.SayfaYapisiAta(dar), VemoError);
    EXPECT_FALSE(d.GeriAlinabilir());
}
