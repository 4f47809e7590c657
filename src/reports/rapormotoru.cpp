/*
 * Turns a report design and its data sources into a list of laid-out pages. Preparation (derle)
 * reads every band's expressions, finds each page's single-kind bands, ties group footers to their
 * headers and, with sources, binds the data band's source and tries every name once. A layout pass
 * (gecis) then walks each design page: it starts a page, prints the data rows through nested
 * groups, then the summary, then the page footer. TIc is also the expression context, so Deger and
 * Toplam read the row and aggregate range (satir, ilk, son) that the layout code sets just before
 * each band is drawn. Sakla restores that range after headers and measurements. Hazirla runs the
 * pass a second time when the page total is needed.
 */
#include "rapormotoru.h"

#include "ifade.h"
#include "ifadebaglami.h"
#include "metinolcer.h"
#include "metinsablonu.h"
#include "raporfonksiyonlari.h"
#include "raportasarimi.h"
#include "verikaynagi.h"

#include "core/turkishcase.h"
#include "core/verror.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Values a spreadsheet keeps as themselves rather than as their display text.
bool sayiVeyaTarih(const QVariant &v)
{
    // Bool, QTime and text values answer false, so such cells keep only their display text.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::QDate:
    case QMetaType::QDateTime: return true;
    default: return false;
    }
}

// A design object with its expressions read.
struct DerlenmisNesne
{
    // Points into TIc::tasarim, the engine's own copy, so it stays valid while the engine lives.
    const TRaporNesnesi *nesne = nullptr;
    TMetinSablonu sablon;       // Metin
    TIfade ifade;               // OnayKutusu, Resim
    // Only text objects get a height; the others keep 0.
    double satirYuksekligi = 0; // Metin: of its font, measured once
};

// A band with its objects' templates and expressions parsed, built by bantDerle.
struct DerlenmisBant
{
    const TRaporBandi *bant = nullptr;
    QList<DerlenmisNesne> nesneler;
    TIfade kosul;                          // GrupBasligi
    // Set by derle when a footer names this header, or when it is the page's only header; null
    // otherwise.
    const DerlenmisBant *altlik = nullptr; // GrupBasligi: its footer
};

// One design page with its bands sorted by kind; built by derle, read by every layout method
// through ds.
struct DerlenmisSayfa
{
    const TTasarimSayfasi *sayfa = nullptr;
    std::vector<DerlenmisBant> bantlar; // design order; the pointers below point into it
    const DerlenmisBant *baslik = nullptr;
    const DerlenmisBant *sayfaBasligi = nullptr;
    const DerlenmisBant *sayfaAltligi = nullptr;
    const DerlenmisBant *ozet = nullptr;
    const DerlenmisBant *veri = nullptr;
    // Non-const because derle later sets each header's altlik.
    QList<DerlenmisBant *> gruplar;       // outer first
    // Null when the page has no data band, or when derle ran without sources.
    const TVeriKaynagi *kaynak = nullptr; // of the data band
};

// A band laid out, its primitives relative to the band's top left corner.
struct Cizim
{
    // The band's final height after its growing texts, which bantYaz compares with the space left.
    double yukseklik = 0;
    QList<TSayfaOgesi> ogeler;
};

// Turkish band kind names, used only in the duplicate-band error.
QString bantTuruAdi(TBantTuru t)
{
    switch (t) {
    case TBantTuru::RaporBasligi: return QStringLiteral("rapor başlığı");
    case TBantTuru::SayfaBasligi: return QStringLiteral("sayfa başlığı");
    case TBantTuru::GrupBasligi: return QStringLiteral("grup başlığı");
    case TBantTuru::AnaVeri: return QStringLiteral("ana veri");
    case TBantTuru::GrupAltligi: return QStringLiteral("grup altlığı");
    case TBantTuru::SayfaAltligi: return QStringLiteral("sayfa altlığı");
    case TBantTuru::RaporOzeti: return QStringLiteral("rapor özeti");
    }
    // Reached only for a value outside the enum.
    return QString();
}

// A cell never holds pages of text; past this only the start of a text is laid out.
constexpr qsizetype kEnUzunHucre = 20000;

// Compares by Turkish upper-casing, so source and group names match whatever their case.
bool ayniAd(const QString &a, const QString &b) { return AnsiUpperCaseTr(a) == AnsiUpperCaseTr(b); }

} // namespace

// Holds the compiled design and all state of a layout pass, and answers the expressions' lookups
// from that state.
class TRaporMotoru::TIc : public TIfadeBaglami
{
public:
    explicit TIc(const TRaporTasarimi &t) : tasarim(t) {}

    const TRaporTasarimi tasarim; // its own copy: a design built for one print is often a temporary
    QList<const TVeriKaynagi *> kaynaklar;
    QHash<QString, QVariant> degiskenler; // upper-case name
    TRaporFonksiyonlari varsayilanFonksiyonlar;
    // Points at the member default until FonksiyonlariAta replaces it with an outside set.
    const TRaporFonksiyonlari *fonksiyonlar = &varsayilanFonksiyonlar;
    TMetinOlcer olcer;

    std::vector<DerlenmisSayfa> sayfalar;
    // Set by adlariDenetle when any expression names TotalPages or TotalPages#.
    bool toplamSayfaGerekli = false;

    // --- evaluation state
    const TVeriKaynagi *veriKaynagi = nullptr; // of the design page being laid out
    int satir = 0;                             // current row of the data band's source
    // A half-open range: ilk 2, son 5 covers rows 2, 3 and 4.
    int ilk = 0, son = 0;                      // rows the aggregates count over
    // Counts across all design pages of one pass; sayfaBaslat increments it and gecis resets it.
    int sayfaNo = 0;
    // 0 in the first pass; Hazirla sets it to the first pass's page count before the second.
    int toplamSayfa = 0;
    // Keyed by argument expression, function and row range, so a header and footer summing the
    // same group compute it once; gecis clears it each pass.
    std::map<std::tuple<const TIfade *, QString, int, int>, QVariant> toplamlar;
    // Broken lines of each text object by its text: the second pass and repeated values read them back.
    QHash<const TRaporNesnesi *, QHash<QString, QStringList>> satirlar;
    // Keyed by file name and never cleared, so a file is read once per engine.
    QHash<QString, QImage> resimler;

    // --- layout state
    QList<TSayfa> cikti;
    const DerlenmisSayfa *ds = nullptr;
    // y is the next free position in page coordinates; altSinir is where the page footer's space
    // begins.
    double y = 0;
    double altSinir = 0;
    bool sayfaBos = true;   // nothing but headers on the page yet
    // Both stay -1 until veriSatiri prints a row on the page.
    int sayfaIlkSatir = -1; // data rows printed on the page
    int sayfaSonSatir = -1;
    // A group whose rows are still being printed; sayfaBaslat repeats its header on each new page
    // when the band asks for it.
    struct AcikGrup
    {
        const DerlenmisBant *bant;
        int ilk, son;
    };
    QList<AcikGrup> acikGruplar;

    // --- TIfadeBaglami
    QVariant Deger(const QString &kaynak, const QString &ad) override;
    QVariant Toplam(const QString &fonksiyon, const TIfade *arguman) override;
    QVariant Fonksiyon(const QString &ad, const QVariantList &argumanlar) override { return fonksiyonlar->Cagir(ad, argumanlar); }

    // --- preparation
    void derle(bool kaynaklarla);
    static DerlenmisBant bantDerle(const TRaporBandi &b);
    void adlariDenetle(const DerlenmisSayfa &s);
    const TVeriKaynagi *kaynakBul(const QString &ad) const;
    static bool sistemDegiskeni(const QString &ad);

    // --- layout
    void gecis();
    void sayfaBaslat(bool ilkSayfa);
    void sayfaBitir();
    Cizim ciz(const DerlenmisBant &b);
    void bantYaz(const DerlenmisBant &b);
    void yerlestir(Cizim &&c);
    void grupla(int duzey, int ilkSatir, int sonSatir);
    int grupSonu(const DerlenmisBant &g, int ilkSatir, int sonSatir);
    double grupYuksekligi(int duzey, int ilkSatir, int sonSatir);
    void sayfaDegistir();
    void veriSatiri(int i);
    QVariant grupDegeri(const DerlenmisBant &b, int i);
    void nesneCiz(const DerlenmisNesne &n, double yukseklik, Cizim &c, double &bantYuksekligi);
    const QStringList &satirlariBul(const TRaporNesnesi &n, const QString &metin);
    QImage resim(const DerlenmisNesne &n);

    // Only the first 200 characters of the expression go into the message.
    [[noreturn]] void nesneHatasi(const TRaporNesnesi &n, const QString &ifade, const QString &neden) const
    {
        throw VemoError(QStringLiteral("\"%1\" nesnesinin \"%2\" ifadesi: %3").arg(n.Adi, ifade.left(200), neden));
    }

    // Keeps the evaluation state across a page break printed in the middle of a band.
    struct Sakla
    {
        // Restores row and range when it leaves scope, also when a band throws, but does not touch
        // y or the page state.
        explicit Sakla(TIc &i) : i(i), satir(i.satir), ilk(i.ilk), son(i.son) {}
        ~Sakla()
        {
            i.satir = satir;
            i.ilk = ilk;
            i.son = son;
        }
        TIc &i;
        int satir, ilk, son;
    };
};

// ---------------------------------------------------------------------------------------------------
// Names

bool TRaporMotoru::TIc::sistemDegiskeni(const QString &ad)
{
    // Matched with plain upper-casing, the same way Deger tests them.
    static const QStringList adlar = {QStringLiteral("PAGE#"),      QStringLiteral("PAGE"),  QStringLiteral("TOTALPAGES#"),
                                      QStringLiteral("TOTALPAGES"), QStringLiteral("LINE#"), QStringLiteral("LINE"),
                                      QStringLiteral("DATE"),       QStringLiteral("TIME")};
    return adlar.contains(ad.toUpper());
}

// Returns the first source added under a matching name, or null.
const TVeriKaynagi *TRaporMotoru::TIc::kaynakBul(const QString &ad) const
{
    for (const TVeriKaynagi *k : kaynaklar)
        if (ayniAd(k->Adi(), ad))
            return k;
    return nullptr;
}

// An unqualified name is tried as a system variable, then a variable, then a field of the data
// band's source at the current row, then a field of each source in order at row 0. A qualified
// name reads only the named source. Unknown names throw the Turkish message that adlariDenetle
// wraps.
QVariant TRaporMotoru::TIc::Deger(const QString &kaynak, const QString &ad)
{
    if (kaynak.isEmpty()) {
        const QString buyuk = ad.toUpper();
        if (buyuk == u"PAGE#" || buyuk == u"PAGE")
            return double(sayfaNo);
        if (buyuk == u"TOTALPAGES#" || buyuk == u"TOTALPAGES")
            return double(toplamSayfa);
        if (buyuk == u"LINE#" || buyuk == u"LINE")
            return double(satir + 1);
        if (buyuk == u"DATE")
            return QDate::currentDate();
        if (buyuk == u"TIME")
            return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        // DegiskenAta stores keys with the same upper-casing, so the lookup ignores case.
        const auto d = degiskenler.constFind(AnsiUpperCaseTr(ad));
        if (d != degiskenler.constEnd())
            return *d;
        if (veriKaynagi) {
            const int a = veriKaynagi->AlanIndeksi(ad);
            if (a >= 0)
                return veriKaynagi->Deger(satir, a);
        }
        for (const TVeriKaynagi *k : kaynaklar) {
            const int a = k->AlanIndeksi(ad);
            if (a >= 0)
                return k->Deger(k == veriKaynagi ? satir : 0, a);
        }
        throw VemoError(QStringLiteral("bilinmeyen alan %1").arg(ad));
    }
    const TVeriKaynagi *k = kaynakBul(kaynak);
    if (!k)
        throw VemoError(QStringLiteral("bilinmeyen veri kaynağı %1").arg(kaynak));
    const int a = k->AlanIndeksi(ad);
    if (a < 0)
        throw VemoError(QStringLiteral("%1 veri kaynağında bilinmeyen alan %2").arg(kaynak, ad));
    return k->Deger(k == veriKaynagi ? satir : 0, a);
}

namespace {

// A sum of decimal amounts read as the decimal it stands for (15 significant digits), without the
// binary residue of the additions: amounts of 0.10 and 0.20 total 0.30, as a printed or exported
// total must, not 0.30000000000000004.
double ondalikToplam(double t)
{
    // Infinite or undefined values are returned as they are, since their text would not read back
    // as a number.
    return std::isfinite(t) ? QString::number(t, 'g', 15).toDouble() : t;
}

} // namespace

// Aggregates the argument over rows [ilk, son) by moving satir to each row and evaluating it. Null
// or invalid values are skipped, so COUNT counts only present values and AVG divides by them:
// values 1, null, 5 give COUNT 2, SUM 6, AVG 3. MIN and MAX keep the first value and replace it
// only on a strict compare, giving an invalid value when none is present.
QVariant TRaporMotoru::TIc::Toplam(const QString &fonksiyon, const TIfade *arguman)
{
    if (!veriKaynagi || son <= ilk)
        return fonksiyon == u"MIN" || fonksiyon == u"MAX" ? QVariant() : QVariant(0.0);
    if (!arguman && fonksiyon == u"COUNT")
        return double(son - ilk);
    const auto anahtar = std::make_tuple(arguman, fonksiyon, ilk, son);
    const auto bulunan = toplamlar.find(anahtar);
    if (bulunan != toplamlar.end())
        return bulunan->second;

    const int eskiSatir = satir;
    double toplam = 0;
    int sayi = 0;
    QVariant enUc;
    for (int i = ilk; i < son; ++i) {
        satir = i;
        const QVariant v = arguman->Degerlendir(*this);
        if (v.isNull() || !v.isValid())
            continue;
        ++sayi;
        if (fonksiyon == u"SUM" || fonksiyon == u"AVG") {
            toplam += ifadedeger::Sayi(v);
        } else if (fonksiyon == u"MIN" || fonksiyon == u"MAX") {
            const int c = enUc.isValid() ? ifadedeger::Karsilastir(v, enUc) : 0;
            if (!enUc.isValid() || (fonksiyon == u"MIN" && c < 0) || (fonksiyon == u"MAX" && c > 0))
                enUc = v;
        }
    }
    // Restored so the band being drawn keeps reading its own row.
    satir = eskiSatir;
    QVariant sonuc;
    if (fonksiyon == u"SUM")
        sonuc = ondalikToplam(toplam);
    else if (fonksiyon == u"AVG")
        sonuc = sayi ? toplam / sayi : 0.0;
    else if (fonksiyon == u"COUNT")
        sonuc = double(sayi);
    else
        sonuc = enUc;
    toplamlar.emplace(anahtar, sonuc);
    return sonuc;
}

// ---------------------------------------------------------------------------------------------------
// Preparation

DerlenmisBant TRaporMotoru::TIc::bantDerle(const TRaporBandi &b)
{
    // Parse errors are rethrown with the band or object name put in front of the parser's message.
    DerlenmisBant d;
    d.bant = &b;
    if (b.Tur == TBantTuru::GrupBasligi) {
        // A group header without a condition could not tell its groups apart.
        if (b.Kosul.trimmed().isEmpty())
            throw VemoError(QStringLiteral("\"%1\" grup başlığının grup koşulu boş.").arg(b.Adi));
        try {
            d.kosul = TIfade::Coz(b.Kosul);
        } catch (const VemoError &e) {
            throw VemoError(QStringLiteral("\"%1\" grup başlığının koşulu: %2").arg(b.Adi, e.message()));
        }
    }
    for (const TRaporNesnesi &n : b.Nesneler) {
        DerlenmisNesne dn;
        dn.nesne = &n;
        try {
            if (n.Tur == TNesneTuru::Metin)
                dn.sablon = TMetinSablonu::Coz(n.Metin, n.Ifadeler);
            else if ((n.Tur == TNesneTuru::OnayKutusu || n.Tur == TNesneTuru::Resim) && !n.Metin.trimmed().isEmpty())
                dn.ifade = TIfade::Coz(n.Metin);
        } catch (const VemoError &e) {
            throw VemoError(QStringLiteral("\"%1\" nesnesi: %2").arg(n.Adi, e.message()));
        }
        d.nesneler.append(dn);
    }
    return d;
}

// With kaynaklarla false (TasarimiDenetle) no source is bound and no name is tried, so only the
// parse and band-structure errors can occur.
void TRaporMotoru::TIc::derle(bool kaynaklarla)
{
    sayfalar.clear();
    toplamSayfaGerekli = false;
    sayfalar.reserve(size_t(tasarim.Sayfalar.size()));
    for (const TTasarimSayfasi &sayfa : tasarim.Sayfalar) {
        DerlenmisSayfa &s = sayfalar.emplace_back();
        s.sayfa = &sayfa;
        s.bantlar.reserve(size_t(sayfa.Bantlar.size()));
        for (const TRaporBandi &b : sayfa.Bantlar) {
            s.bantlar.push_back(bantDerle(b));
            for (DerlenmisNesne &n : s.bantlar.back().nesneler)
                if (n.nesne->Tur == TNesneTuru::Metin)
                    n.satirYuksekligi = olcer.SatirYuksekligi(n.nesne->YaziTipi);
        }
        // Footers are matched after the loop, so a footer may come before its header in design
        // order.
        QList<const DerlenmisBant *> altliklar;
        for (DerlenmisBant &b : s.bantlar) {
            // The slot for kinds allowed once per page; a second band of that kind throws naming
            // both bands.
            const DerlenmisBant **tek = nullptr;
            switch (b.bant->Tur) {
            case TBantTuru::RaporBasligi: tek = &s.baslik; break;
            case TBantTuru::SayfaBasligi: tek = &s.sayfaBasligi; break;
            case TBantTuru::SayfaAltligi: tek = &s.sayfaAltligi; break;
            case TBantTuru::RaporOzeti: tek = &s.ozet; break;
            case TBantTuru::AnaVeri: tek = &s.veri; break;
            case TBantTuru::GrupBasligi: s.gruplar.append(&b); break;
            case TBantTuru::GrupAltligi: altliklar.append(&b); break;
            }
            if (tek) {
                if (*tek)
                    throw VemoError(QStringLiteral("\"%1\" sayfasında birden çok %2 bandı var: \"%3\", \"%4\".")
                                        .arg(sayfa.Adi, bantTuruAdi(b.bant->Tur), (*tek)->bant->Adi, b.bant->Adi));
                *tek = &b;
            }
        }
        for (const DerlenmisBant *a : altliklar) {
            DerlenmisBant *baslik = nullptr;
            // A footer without a group name takes the page's only header; with a name, the last
            // header of that name wins, and the empty-name rule does not apply.
            if (a->bant->Grup.isEmpty() && s.gruplar.size() == 1)
                baslik = s.gruplar.first();
            for (DerlenmisBant *g : s.gruplar)
                if (!a->bant->Grup.isEmpty() && ayniAd(g->bant->Adi, a->bant->Grup))
                    baslik = g;
            if (!baslik)
                throw VemoError(
                    QStringLiteral("\"%1\" grup altlığının grup başlığı bulunamadı: \"%2\".").arg(a->bant->Adi, a->bant->Grup));
            baslik->altlik = a;
        }
        // Groups split the data band's rows, so a page with a header but no data band is rejected.
        if (!s.gruplar.isEmpty() && !s.veri)
            throw VemoError(
                QStringLiteral("\"%1\" grup başlığı için sayfada ana veri bandı yok.").arg(s.gruplar.first()->bant->Adi));
        if (s.veri && kaynaklarla) {
            const QString &kaynakAdi = s.veri->bant->VeriKaynagi;
            s.kaynak = kaynakBul(kaynakAdi);
            if (!s.kaynak)
                throw VemoError(
                    QStringLiteral("\"%1\" bandının veri kaynağı bulunamadı: \"%2\".").arg(s.veri->bant->Adi, kaynakAdi));
        }
        // Runs per page, since the data band's source differs between pages.
        if (kaynaklarla)
            adlariDenetle(s);
    }
}

// Every name an expression uses must be found before the report runs, so a misspelt field is told
// with its object and expression and not as an empty cell.
void TRaporMotoru::TIc::adlariDenetle(const DerlenmisSayfa &s)
{
    // Sets the page's source as the current one and tries each name at row 0, discarding the
    // value, so lookups follow the same order as during layout. A name known only as a variable
    // passes only if DegiskenAta ran before Hazirla.
    veriKaynagi = s.kaynak;
    auto denetle = [&](const TIfade &ifade, const QString &sahip) {
        for (const TIfadeAdi &ad : ifade.Adlar()) {
            if (ad.Kaynak.isEmpty()
                && (ad.Ad.compare(u"TotalPages#", Qt::CaseInsensitive) == 0
                    || ad.Ad.compare(u"TotalPages", Qt::CaseInsensitive) == 0))
                toplamSayfaGerekli = true;
            // System variables exist in every pass, so they need no trial.
            if (ad.Kaynak.isEmpty() && sistemDegiskeni(ad.Ad))
                continue;
            try {
                satir = 0;
                Deger(ad.Kaynak, ad.Ad);
            } catch (const VemoError &e) {
                throw VemoError(QStringLiteral("%1 \"%2\" ifadesinde %3.").arg(sahip, ifade.Metin().left(200), e.message()));
            }
        }
    };
    for (const DerlenmisBant &b : s.bantlar) {
        if (!b.kosul.Bos())
            denetle(b.kosul, QStringLiteral("\"%1\" grup başlığının").arg(b.bant->Adi));
        for (const DerlenmisNesne &n : b.nesneler) {
            const QString sahip = QStringLiteral("\"%1\" nesnesinin").arg(n.nesne->Adi);
            for (const TIfade &i : n.sablon.Ifadeler())
                denetle(i, sahip);
            if (!n.ifade.Bos())
                denetle(n.ifade, sahip);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Drawing one band

const QStringList &TRaporMotoru::TIc::satirlariBul(const TRaporNesnesi &n, const QString &metin)
{
    // Caches the broken lines per object and text, so equal values and the second pass skip
    // measuring; the width leaves the horizontal padding on both sides.
    QHash<QString, QStringList> &bilinen = satirlar[&n];
    auto it = bilinen.constFind(metin);
    if (it == bilinen.constEnd())
        it = bilinen.insert(metin, olcer.Satirlar(metin, n.YaziTipi, n.Genislik - 2 * TSayfaOgesi::YatayBosluk, n.KelimeKaydir));
    return *it;
}

// A byte-array value is decoded as image data and not cached. Any other value is read as a trimmed
// file name, falling back to the design's file. No name gives a null image, and nesneCiz then
// draws nothing.
QImage TRaporMotoru::TIc::resim(const DerlenmisNesne &n)
{
    QVariant v;
    if (!n.ifade.Bos())
        v = n.ifade.Degerlendir(*this);
    if (v.typeId() == QMetaType::QByteArray) {
        QImage img;
        img.loadFromData(v.toByteArray());
        return img;
    }
    QString dosya = ifadedeger::Metin(v).trimmed();
    if (dosya.isEmpty())
        dosya = n.nesne->Dosya;
    if (dosya.isEmpty())
        return QImage();
    auto it = resimler.constFind(dosya);
    if (it == resimler.constEnd()) {
        // Only plain files: a device or a pipe named in a design would never end. A missing file
        // prints an empty picture.
        it = resimler.insert(dosya, QFileInfo(dosya).isFile() ? QImage(dosya) : QImage());
    }
    return *it;
}

// Draws one object at the given height into c and raises bantYuksekligi to a text object's bottom.
// Only text objects can make a band taller; the other kinds keep their drawn size inside the band.
void TRaporMotoru::TIc::nesneCiz(const DerlenmisNesne &dn, double yukseklik, Cizim &c, double &bantYuksekligi)
{
    const TRaporNesnesi &n = *dn.nesne;
    const QRectF alan(n.X, n.Y, n.Genislik, yukseklik);
    switch (n.Tur) {
    case TNesneTuru::Metin: {
        TSayfaOgesi o;
        o.NesneAdi = n.Adi;
        o.Alan = alan;
        o.Dolgu = n.Dolgu;
        o.Kenarlar = n.Kenarlar;
        o.Kalinlik = n.KenarKalinligi;
        o.CizgiRengi = n.KenarRengi;
        try {
            QVariant deger;
            o.Metin = dn.sablon.Uret(*this, n.Bicim, n.SifirsaBos, &deger);
            // Numbers and dates keep their raw value and format so a spreadsheet export can store
            // them as values.
            if (sayiVeyaTarih(deger)) {
                o.Deger = deger;
                o.Bicim = n.Bicim;
            }
        } catch (const VemoError &e) {
            nesneHatasi(n, n.Metin, e.message());
        }
        if (!o.Metin.isEmpty()) {
            o.YaziTipi = n.YaziTipi;
            o.Renk = n.Renk;
            o.Yatay = n.Yatay;
            o.Dikey = n.Dikey;
            o.SatirYuksekligi = dn.satirYuksekligi;
            o.Satirlar = satirlariBul(n, o.Metin.left(kEnUzunHucre));
            // Lines times line height plus top and bottom padding: 3 lines of height 5 need 15
            // plus both paddings.
            const double gereken = o.SatirYuksekligi * double(o.Satirlar.size()) + 2 * TSayfaOgesi::DikeyBosluk;
            if (n.Buyur && gereken > alan.height()) {
                o.Alan.setHeight(gereken);
            } else if (gereken > alan.height() + 1e-9) {
                // Lines that do not fit are not printed; the first one always is.
                const int sigan = int((alan.height() - 2 * TSayfaOgesi::DikeyBosluk) / o.SatirYuksekligi + 1e-6);
                o.Satirlar = o.Satirlar.mid(0, std::max(1, sigan));
            }
        }
        // An empty text still counts its design bottom for the band.
        bantYuksekligi = std::max(bantYuksekligi, o.Alan.bottom());
        // An empty text with no border or fill leaves nothing to draw.
        if (!o.Metin.isEmpty() || o.Kenarlar != KenarYok || o.Dolgu.isValid())
            c.ogeler.append(std::move(o));
        return;
    }
    case TNesneTuru::Cizgi: {
        TSayfaOgesi o;
        o.Tur = TOgeTuru::Cizgi;
        o.NesneAdi = n.Adi;
        // Runs from the top left corner to the bottom right one, so a height of 0 gives a
        // horizontal line.
        o.Cizgi = QLineF(n.X, n.Y, n.X + n.Genislik, n.Y + yukseklik);
        o.Kalinlik = n.KenarKalinligi;
        o.CizgiRengi = n.KenarRengi;
        c.ogeler.append(o);
        return;
    }
    case TNesneTuru::Dikdortgen: {
        TSayfaOgesi o;
        o.Tur = TOgeTuru::Dikdortgen;
        o.NesneAdi = n.Adi;
        o.Alan = alan;
        o.Kalinlik = n.KenarKalinligi;
        o.CizgiRengi = n.KenarRengi;
        o.Dolgu = n.Dolgu;
        c.ogeler.append(o);
        return;
    }
    case TNesneTuru::Resim: {
        QImage img;
        try {
            img = resim(dn);
        } catch (const VemoError &e) {
            nesneHatasi(n, n.Metin, e.message());
        }
        if (img.isNull())
            return;
        TSayfaOgesi o;
        o.Tur = TOgeTuru::Resim;
        o.NesneAdi = n.Adi;
        o.Alan = alan;
        // Scales into the area keeping the image's proportions and centres it: a 200 by 100 image
        // in a 50 by 50 area becomes 50 by 25, 12.5 below the area's top.
        if (n.OraniKoru && img.width() > 0 && img.height() > 0) {
            const QSizeF boyut = QSizeF(img.size()).scaled(alan.size(), Qt::KeepAspectRatio);
            o.Alan = QRectF(alan.topLeft(), boyut);
            o.Alan.moveCenter(alan.center());
        }
        o.Resim = img;
        c.ogeler.append(o);
        return;
    }
    case TNesneTuru::OnayKutusu: {
        TSayfaOgesi o;
        o.Tur = TOgeTuru::OnayKutusu;
        o.NesneAdi = n.Adi;
        o.Alan = alan;
        o.Kalinlik = n.KenarKalinligi;
        o.CizgiRengi = n.KenarRengi;
        try {
            // Without an expression the box is unchecked.
            o.Isaretli = !dn.ifade.Bos() && ifadedeger::Dogru(dn.ifade.Degerlendir(*this));
        } catch (const VemoError &e) {
            nesneHatasi(n, n.Metin, e.message());
        }
        c.ogeler.append(o);
        return;
    }
    }
}

// Draws a band in two rounds: first the objects of fixed height, which set the band's height, then
// the objects stretched to the band's bottom at that height. A stretched object that also grows is
// measured in the first round into a thrown-away drawing, so its height counts without drawing it
// twice.
Cizim TRaporMotoru::TIc::ciz(const DerlenmisBant &b)
{
    Cizim c;
    double bantYuksekligi = b.bant->Yukseklik;
    for (const DerlenmisNesne &n : b.nesneler)
        if (!n.nesne->BandaUzat) {
            nesneCiz(n, n.nesne->Yukseklik, c, bantYuksekligi);
        } else if (n.nesne->Buyur) {
            // A growing cell that also stretches: its own text counts for the band's height.
            Cizim olcu;
            nesneCiz(n, n.nesne->Yukseklik, olcu, bantYuksekligi);
        }
    // Objects stretched to the bottom follow the band's final height.
    for (const DerlenmisNesne &n : b.nesneler)
        if (n.nesne->BandaUzat) {
            double yok = 0;
            // A band grown to 30 gives an object at Y 5 and height 10 a height of 25.
            nesneCiz(n, std::max(n.nesne->Yukseklik, bantYuksekligi - n.nesne->Y), c, yok);
        }
    c.yukseklik = bantYuksekligi;
    return c;
}

// ---------------------------------------------------------------------------------------------------
// Pages

void TRaporMotoru::TIc::yerlestir(Cizim &&c)
{
    // Moves the band's items by the left margin and the current y, then advances y by the band's
    // height.
    TSayfa &sayfa = cikti.last();
    const QPointF kayma(ds->sayfa->SolKenar, y);
    for (TSayfaOgesi &o : c.ogeler) {
        if (o.Tur == TOgeTuru::Cizgi)
            o.Cizgi.translate(kayma);
        else
            o.Alan.translate(kayma);
        sayfa.Ogeler.append(std::move(o));
    }
    y += c.yukseklik;
}

// Appends a blank page and prints its headers without checking their fit. The space kept above the
// bottom margin is the page footer's design height, not its grown height. The report title comes
// only on a design page's first page; repeated group headers read their group's first row and
// count over its rows.
void TRaporMotoru::TIc::sayfaBaslat(bool ilkSayfa)
{
    const TTasarimSayfasi &p = *ds->sayfa;
    TSayfa s;
    s.Genislik = p.Genislik();
    s.Yukseklik = p.Yukseklik();
    if (!cikti.isEmpty())
        s.Ogeler.reserve(cikti.last().Ogeler.size()); // pages of a list hold about as much as the one before
    cikti.append(std::move(s));
    ++sayfaNo;
    y = p.UstKenar;
    // A page 297 high with bottom margin 10 and a 15-high footer has its limit at 272.
    altSinir = p.Yukseklik() - p.AltKenar - (ds->sayfaAltligi ? ds->sayfaAltligi->bant->Yukseklik : 0);
    sayfaBos = true;
    sayfaIlkSatir = sayfaSonSatir = -1;
    if (ilkSayfa && ds->baslik) {
        Sakla sakla(*this);
        ilk = 0;
        // The title counts over all rows of the source.
        son = veriKaynagi ? veriKaynagi->SatirSayisi() : 0;
        yerlestir(ciz(*ds->baslik));
    }
    if (ds->sayfaBasligi) {
        Sakla sakla(*this);
        ilk = 0;
        son = veriKaynagi ? veriKaynagi->SatirSayisi() : 0;
        yerlestir(ciz(*ds->sayfaBasligi));
    }
    if (!ilkSayfa) {
        for (const AcikGrup &g : acikGruplar) {
            if (!g.bant->bant->Tekrarla)
                continue;
            Sakla sakla(*this);
            satir = g.ilk;
            ilk = g.ilk;
            son = g.son;
            yerlestir(ciz(*g.bant));
        }
    }
}

// Evaluates the footer at the page's last printed row with aggregates over the rows printed on it,
// or over no rows when none were, then pins it to the bottom unless the content already reaches
// lower.
void TRaporMotoru::TIc::sayfaBitir()
{
    if (!ds->sayfaAltligi)
        return;
    Sakla sakla(*this);
    if (sayfaSonSatir >= 0) {
        satir = sayfaSonSatir;
        ilk = sayfaIlkSatir;
        son = sayfaSonSatir + 1;
    } else {
        ilk = son = 0;
    }
    Cizim c = ciz(*ds->sayfaAltligi);
    const TTasarimSayfasi &p = *ds->sayfa;
    // On a 297 page with bottom margin 10, a footer drawn 20 high starts at 267.
    y = std::max(y, p.Yukseklik() - p.AltKenar - c.yukseklik);
    yerlestir(std::move(c));
}

// Ends the page and starts the next one, whose header reads the current row.
void TRaporMotoru::TIc::sayfaDegistir()
{
    sayfaBitir();
    sayfaBaslat(false);
}

// Prints a band in the current evaluation state, on the next page when it does not fit on this one.
void TRaporMotoru::TIc::bantYaz(const DerlenmisBant &b)
{
    // The band moves only when the page already holds something, so a band taller than an empty
    // page is still placed there.
    Cizim c = ciz(b);
    if (y + c.yukseklik > altSinir + 1e-9 && !sayfaBos) {
        sayfaDegistir();
        c = ciz(b); // the page number and page sums changed
    }
    yerlestir(std::move(c));
    sayfaBos = false;
}

void TRaporMotoru::TIc::veriSatiri(int i)
{
    // Records the row, since the page footer counts over the first to the last row printed.
    satir = i;
    bantYaz(*ds->veri);
    if (sayfaIlkSatir < 0)
        sayfaIlkSatir = i;
    sayfaSonSatir = i;
}

QVariant TRaporMotoru::TIc::grupDegeri(const DerlenmisBant &b, int i)
{
    // Leaves satir at row i; callers save it with Sakla.
    satir = i;
    try {
        return b.kosul.Degerlendir(*this);
    } catch (const VemoError &e) {
        throw VemoError(
            QStringLiteral("\"%1\" grup başlığının \"%2\" koşulu: %3").arg(b.bant->Adi, b.kosul.Metin(), e.message()));
    }
}

// The row after the last one of the group that starts at `ilkSatir`: groups are runs of rows with the
// same condition value, as the rows arrive ordered.
int TRaporMotoru::TIc::grupSonu(const DerlenmisBant &g, int ilkSatir, int sonSatir)
{
    // Values A, A, B in rows 0 to 2 give 2 from row 0. Equal values separated by other rows form
    // separate groups.
    Sakla sakla(*this);
    const QVariant deger = grupDegeri(g, ilkSatir);
    int j = ilkSatir + 1;
    while (j < sonSatir && grupDegeri(g, j) == deger)
        ++j;
    return j;
}

// Adds up the heights grupla would print for these rows, drawing every band without placing it;
// page breaks and repeated headers are not counted. BirArada uses it to know whether a whole group
// fits.
double TRaporMotoru::TIc::grupYuksekligi(int duzey, int ilkSatir, int sonSatir)
{
    Sakla sakla(*this);
    double h = 0;
    if (duzey >= ds->gruplar.size()) {
        for (int i = ilkSatir; i < sonSatir; ++i) {
            satir = i;
            h += ciz(*ds->veri).yukseklik;
        }
        return h;
    }
    const DerlenmisBant &g = *ds->gruplar[duzey];
    for (int i = ilkSatir; i < sonSatir;) {
        const int j = grupSonu(g, i, sonSatir);
        satir = i;
        ilk = i;
        son = j;
        h += ciz(g).yukseklik;
        h += grupYuksekligi(duzey + 1, i, j);
        if (g.altlik) {
            satir = j - 1;
            ilk = i;
            son = j;
            h += ciz(*g.altlik).yukseklik;
        }
        i = j;
    }
    return h;
}

void TRaporMotoru::TIc::grupla(int duzey, int ilkSatir, int sonSatir)
{
    // At the deepest level each data row prints with aggregates over the innermost group's rows,
    // or over all rows when the page has no groups.
    if (duzey >= ds->gruplar.size()) {
        for (int i = ilkSatir; i < sonSatir; ++i) {
            ilk = ilkSatir;
            son = sonSatir;
            veriSatiri(i);
        }
        return;
    }
    const DerlenmisBant &g = *ds->gruplar[duzey];
    const TRaporBandi &b = *g.bant;
    for (int i = ilkSatir; i < sonSatir;) {
        const int j = grupSonu(g, i, sonSatir);
        // A page the group starts on is headed by the group's own first row.
        satir = i;
        ilk = i;
        son = j;
        // A new-page group breaks before every group except the first of its range; a
        // keep-together group moves to the next page when its whole height does not fit. Both
        // break before the group is opened, so the new page does not repeat its header.
        if (b.YeniSayfa && i > ilkSatir && !sayfaBos)
            sayfaDegistir();
        else if (b.BirArada && !sayfaBos && y + grupYuksekligi(duzey, i, j) > altSinir + 1e-9)
            sayfaDegistir();
        bantYaz(g);
        // Pushed while the inner levels print, so any page started meanwhile repeats this header.
        acikGruplar.append({&g, i, j});
        grupla(duzey + 1, i, j);
        acikGruplar.removeLast();
        if (g.altlik) {
            // The footer reads the group's last row and counts over the whole group.
            satir = j - 1;
            ilk = i;
            son = j;
            bantYaz(*g.altlik);
        }
        i = j;
    }
}

// One full layout: clears output and aggregate cache, then prints each design page starting on a
// new page. Page numbers continue across design pages.
void TRaporMotoru::TIc::gecis()
{
    cikti.clear();
    toplamlar.clear();
    sayfaNo = 0;
    for (const DerlenmisSayfa &s : sayfalar) {
        ds = &s;
        veriKaynagi = s.kaynak;
        acikGruplar.clear();
        satir = 0;
        const int satirSayisi = veriKaynagi ? veriKaynagi->SatirSayisi() : 0;
        ilk = 0;
        son = satirSayisi;
        sayfaBaslat(true);
        if (s.veri)
            grupla(0, 0, satirSayisi);
        if (s.ozet) {
            // The summary reads the last row, or row 0 when the source is empty, and counts over
            // all rows.
            satir = satirSayisi > 0 ? satirSayisi - 1 : 0;
            ilk = 0;
            son = satirSayisi;
            bantYaz(*s.ozet);
        }
        sayfaBitir();
    }
}

// ---------------------------------------------------------------------------------------------------

TRaporMotoru::TRaporMotoru(const TRaporTasarimi &tasarim) : d(std::make_unique<TIc>(tasarim)) {}

// Defaulted here, where TIc is complete, as unique_ptr requires.
TRaporMotoru::~TRaporMotoru() = default;

// Stores only the pointer; lookups follow the order of adding.
void TRaporMotoru::KaynakEkle(const TVeriKaynagi &kaynak) { d->kaynaklar.append(&kaynak); }

// A later call with the same name in any case replaces the earlier value.
void TRaporMotoru::DegiskenAta(const QString &ad, const QVariant &deger) { d->degiskenler.insert(AnsiUpperCaseTr(ad), deger); }

void TRaporMotoru::FonksiyonlariAta(const TRaporFonksiyonlari &fonksiyonlar) { d->fonksiyonlar = &fonksiyonlar; }

// A temporary engine compiles without sources and throws on the first error.
void TRaporMotoru::TasarimiDenetle(const TRaporTasarimi &tasarim) { TIc(tasarim).derle(false); }

// Compiles with sources, lays out once with TotalPages 0 and, when the total is used, once more
// with the first pass's count: 7 pages in the first pass print 7 in the second. Each call compiles
// and lays out afresh.
QList<TSayfa> TRaporMotoru::Hazirla()
{
    d->derle(true);
    d->toplamSayfa = 0;
    d->gecis();
    if (d->toplamSayfaGerekli) {
        d->toplamSayfa = int(d->cikti.size());
        d->gecis();
    }
    return std::move(d->cikti);
}
