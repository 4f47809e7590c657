/*
 * Reads and writes report designs as XML, and looks up their objects by name. `Okuyucu` walks the
 * document with one `QXmlStreamReader` from the root through pages and bands down to objects. It
 * checks every attribute against a list of allowed names and a value rule, and throws `VemoError`
 * at the first fault, naming the line and the element being read. After reading, `XmldenOku`
 * passes the design to `TRaporMotoru::TasarimiDenetle`. `XmlYaz`, `bantYaz` and `nesneYaz` write
 * the same element and attribute names, leaving out values equal to the reader's defaults, so a
 * written design reads back the same.
 */
#include "raportasarimi.h"

#include "rapormotoru.h"

#include "core/verror.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <optional>

namespace {

// Name of the root element: `oku` requires it and `XmlYaz` writes it.
const QString kKok = QStringLiteral("VemoRapor");

struct Kagit
{
    const char *ad;
    double genislik;
    double yukseklik;
};

// Known paper sizes in millimetres, upright width then height. A page naming one of these takes
// its size from here; any other size is stored as "Ozel" with explicit dimensions.
const Kagit kKagitlar[] = {
    {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"B5", 176, 250}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6},
};

// Matches the name regardless of letter case and returns the table entry, so callers can store the
// table's own spelling: "a4" finds {"A4", 210, 297}.
const Kagit *kagitBul(const QString &ad)
{
    for (const Kagit &k : kKagitlar)
        if (ad.compare(QLatin1String(k.ad), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

struct BantAdi
{
    TBantTuru tur;
    const char *ad;
};

// Spellings of the band kinds in the `tur` attribute; reading and writing both search this table.
const BantAdi kBantlar[] = {
    {TBantTuru::RaporBasligi, "RaporBasligi"}, {TBantTuru::SayfaBasligi, "SayfaBasligi"},
    {TBantTuru::GrupBasligi, "GrupBasligi"},   {TBantTuru::AnaVeri, "AnaVeri"},
    {TBantTuru::GrupAltligi, "GrupAltligi"},   {TBantTuru::SayfaAltligi, "SayfaAltligi"},
    {TBantTuru::RaporOzeti, "RaporOzeti"},
};

struct NesneAdi
{
    TNesneTuru tur;
    const char *ad;
};

// Element names of the object kinds: `<Metin>`, `<Cizgi>` and so on.
const NesneAdi kNesneler[] = {
    {TNesneTuru::Metin, "Metin"}, {TNesneTuru::Cizgi, "Cizgi"},           {TNesneTuru::Dikdortgen, "Dikdortgen"},
    {TNesneTuru::Resim, "Resim"}, {TNesneTuru::OnayKutusu, "OnayKutusu"},
};

// Index i in each of these tables is the enum value. In `kKenarlar`, index i stands for bit 1 <<
// i, which matches `TKenar`: sol 1, ust 2, sag 4, alt 8.
const char *const kYataylar[] = {"sol", "orta", "sag", "ikiYana"};
const char *const kDikeyler[] = {"ust", "orta", "alt"};
const char *const kKenarlar[] = {"sol", "ust", "sag", "alt"};

// Uses up to 10 significant digits with no trailing zeros: 215.9 becomes "215.9" and 10 becomes
// "10".
QString sayiYaz(double v) { return QString::number(v, 'g', 10); }

// Writes the alpha only for translucent colours: opaque red becomes "#ff0000", half-transparent
// red becomes "#80ff0000".
QString renkYaz(const QColor &c) { return c.name(c.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb); }

// Reads one design, keeping track of where it is for the error texts.
class Okuyucu
{
public:
    explicit Okuyucu(const QByteArray &xml) : r(xml) {}

    // Skips the prolog and comments up to the first start element, which must be the root. It then
    // reads the pages and requires that nothing but whitespace, comments or processing
    // instructions follows the root.
    TRaporTasarimi oku()
    {
        TRaporTasarimi t;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement())
                break;
        }
        denetle();
        if (!r.isStartElement() || r.name() != kKok)
            hata(QStringLiteral("kök öğe <%1> olmalı").arg(kKok));
        basla(QStringLiteral("tasarım"), {QStringLiteral("surum"), QStringLiteral("ad"), QStringLiteral("aciklama")});
        // A root without `surum` counts as version 1.
        const int surum = tamsayi(QStringLiteral("surum"), 1);
        if (surum < 1 || surum > TRaporTasarimi::Surum)
            hata(QStringLiteral("tasarım biçiminin %1. sürümü okunamıyor (bu program %2. sürüme kadar okur)")
                     .arg(surum)
                     .arg(TRaporTasarimi::Surum));
        t.Adi = metin(QStringLiteral("ad"));
        t.Aciklama = metin(QStringLiteral("aciklama"));
        while (sonrakiOge()) {
            if (r.name() != u"Sayfa")
                hata(QStringLiteral("bilinmeyen öğe <%1>").arg(r.name()));
            t.Sayfalar.append(sayfa());
        }
        // Nothing but the end may follow the root element.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement())
                hata(QStringLiteral("kök öğeden sonra <%1>").arg(r.name()));
        }
        // The trailing loop stops early on an XML error, which is reported here instead of being
        // passed over.
        denetle();
        return t;
    }

private:
    // The only reader; every method moves it forward, so the order of calls follows the order of
    // the document.
    QXmlStreamReader r;
    // Set by `basla` for each element, and set back to the enclosing page or band by the loops in
    // `sayfa` and `bant` after each child has been read.
    QString m_yer; // what is being read, for the error texts
    // Attributes of the most recently started element; the attribute getters below read only this
    // copy.
    QXmlStreamAttributes m_nitelikler;
    // Object names across the whole design, not per band, compared exactly.
    QSet<QString> m_nesneAdlari;
    // Counts objects across the whole design, used only to build default names.
    int m_nesneSayisi = 0;

    // Never returns. The message shows the reader's current line and, when set, the place, e.g.
    // "(satır 12): "Ön" sayfası: bilinmeyen nitelik x."
    [[noreturn]] void hata(const QString &neden) const
    {
        const QString yer = m_yer.isEmpty() ? QString() : m_yer + QStringLiteral(": ");
        throw VemoError(QStringLiteral("Rapor tasarımı okunamadı (satır %1): %2%3.").arg(r.lineNumber()).arg(yer, neden));
    }

    // A premature end gets its own wording; any other reader error is reported with Qt's error
    // text.
    void denetle()
    {
        if (!r.hasError())
            return;
        if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            hata(QStringLiteral("belge yarıda bitiyor"));
        hata(QStringLiteral("XML hatası: %1").arg(r.errorString()));
    }

    // Next child element of the current one; false at its end.
    bool sonrakiOge()
    {
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement())
                return true;
            if (r.isEndElement())
                return false;
            if (r.isCharacters() && !r.isWhitespace())
                hata(QStringLiteral("beklenmeyen metin \"%1\"").arg(r.text().left(40)));
        }
        denetle();
        hata(QStringLiteral("belge yarıda bitiyor"));
    }

    // Takes the attributes of the element just started; any other attribute is an error. The element
    // is called by `kalip` with its name ("ad", or `varsayilanAd` without one) in the error texts.
    void basla(const QString &kalip, const QStringList &izinli, const QString &varsayilanAd = QString())
    {
        // `m_yer` is set before the attributes are checked, so even an unknown-attribute error
        // names the element. With `ad="Giriş"` and the pattern `"%1" bandı` the place becomes
        // "Giriş" bandı; without `ad`, `varsayilanAd` fills in.
        m_nitelikler = r.attributes();
        m_yer = kalip.contains(u'%') ? kalip.arg(metin(QStringLiteral("ad"), varsayilanAd)) : kalip;
        for (const QXmlStreamAttribute &a : std::as_const(m_nitelikler))
            if (!izinli.contains(a.name().toString()))
                hata(QStringLiteral("bilinmeyen nitelik %1").arg(a.name()));
    }

    bool var(const QString &ad) const { return m_nitelikler.hasAttribute(ad); }
    QString metin(const QString &ad, const QString &varsayilan = QString()) const
    {
        return var(ad) ? m_nitelikler.value(ad).toString() : varsayilan;
    }

    // A missing attribute gives the default. A present one must parse as a finite number no larger
    // than 100000 in magnitude, so "1e9", "inf" and "abc" are all rejected.
    double sayi(const QString &ad, double varsayilan) const
    {
        if (!var(ad))
            return varsayilan;
        bool ok = false;
        const double v = m_nitelikler.value(ad).toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::fabs(v) > 100000)
            hata(QStringLiteral("%1 niteliği sayı değil: \"%2\"").arg(ad, m_nitelikler.value(ad).left(40)));
        return v;
    }

    // Sizes and margins must also be zero or more.
    double olcu(const QString &ad, double varsayilan) const
    {
        const double v = sayi(ad, varsayilan);
        if (v < 0)
            hata(QStringLiteral("%1 niteliği eksi olamaz: \"%2\"").arg(ad, m_nitelikler.value(ad)));
        return v;
    }

    int tamsayi(const QString &ad, int varsayilan) const
    {
        if (!var(ad))
            return varsayilan;
        bool ok = false;
        const int v = m_nitelikler.value(ad).toInt(&ok);
        if (!ok)
            hata(QStringLiteral("%1 niteliği tam sayı değil: \"%2\"").arg(ad, m_nitelikler.value(ad).left(40)));
        return v;
    }

    // Only the exact strings "1" and "0" are accepted, so "true" or "yes" is an error.
    bool evetHayir(const QString &ad, bool varsayilan) const
    {
        if (!var(ad))
            return varsayilan;
        const QStringView v = m_nitelikler.value(ad);
        if (v == u"1")
            return true;
        if (v == u"0")
            return false;
        hata(QStringLiteral("%1 niteliği 1 ya da 0 olmalı: \"%2\"").arg(ad, v.left(40)));
    }

    QColor renk(const QString &ad, const QColor &varsayilan) const
    {
        if (!var(ad))
            return varsayilan;
        // Accepts what `QColor::fromString` accepts, such as "#rrggbb", "#aarrggbb" or colour
        // names; anything giving an invalid colour is an error.
        const QColor c = QColor::fromString(m_nitelikler.value(ad));
        if (!c.isValid())
            hata(QStringLiteral("%1 niteliği renk değil: \"%2\"").arg(ad, m_nitelikler.value(ad).left(40)));
        return c;
    }

    template <size_t N>
    int secenek(const QString &ad, const char *const (&secenekler)[N], int varsayilan) const
    {
        if (!var(ad))
            return varsayilan;
        const QStringView v = m_nitelikler.value(ad);
        for (size_t i = 0; i < N; ++i)
            if (v == QLatin1String(secenekler[i]))
                return int(i);
        QStringList adlar;
        for (const char *s : secenekler)
            adlar << QLatin1String(s);
        hata(QStringLiteral("%1 niteliği \"%2\" olamaz (%3)").arg(ad, v.left(40), adlar.join(QStringLiteral(", "))));
    }

    TTasarimSayfasi sayfa()
    {
        basla(QStringLiteral("\"%1\" sayfası"), {QStringLiteral("ad"), QStringLiteral("kagit"), QStringLiteral("genislik"),
                                                 QStringLiteral("yukseklik"), QStringLiteral("yon"), QStringLiteral("sol"),
                                                 QStringLiteral("ust"), QStringLiteral("sag"), QStringLiteral("alt")});
        TTasarimSayfasi s;
        s.Adi = metin(QStringLiteral("ad"));
        // The default comes from `TTasarimSayfasi`'s own `Kagit`. A known paper is matched
        // regardless of case and takes the table's spelling and size. Only the exact name "Ozel"
        // reads `genislik` and `yukseklik`, which keep the page's defaults when absent.
        s.Kagit = metin(QStringLiteral("kagit"), s.Kagit);
        if (const Kagit *k = kagitBul(s.Kagit)) {
            s.Kagit = QLatin1String(k->ad);
            s.KagitGenisligi = k->genislik;
            s.KagitYuksekligi = k->yukseklik;
        } else if (s.Kagit == u"Ozel") {
            s.KagitGenisligi = olcu(QStringLiteral("genislik"), s.KagitGenisligi);
            s.KagitYuksekligi = olcu(QStringLiteral("yukseklik"), s.KagitYuksekligi);
        } else {
            hata(QStringLiteral("bilinmeyen kağıt \"%1\"").arg(s.Kagit.left(40)));
        }
        static const char *const yonler[] = {"dikey", "yatay"};
        // "dikey" (index 0) is upright; only "yatay" sets landscape.
        s.Yatay = secenek(QStringLiteral("yon"), yonler, 0) == 1;
        s.SolKenar = olcu(QStringLiteral("sol"), s.SolKenar);
        s.UstKenar = olcu(QStringLiteral("ust"), s.UstKenar);
        s.SagKenar = olcu(QStringLiteral("sag"), s.SagKenar);
        s.AltKenar = olcu(QStringLiteral("alt"), s.AltKenar);
        // Each paper side must be at least 10 mm. The left plus right, and the top plus bottom
        // margins must leave some room inside `Genislik()` and `Yukseklik()`.
        if (s.KagitGenisligi < 10 || s.KagitYuksekligi < 10 || s.SolKenar + s.SagKenar >= s.Genislik()
            || s.UstKenar + s.AltKenar >= s.Yukseklik())
            hata(QStringLiteral("kağıt kenar boşluklarına yer bırakmıyor"));
        while (sonrakiOge()) {
            if (r.name() != u"Bant")
                hata(QStringLiteral("bilinmeyen öğe <%1>").arg(r.name()));
            s.Bantlar.append(bant());
            m_yer = QStringLiteral("\"%1\" sayfası").arg(s.Adi);
        }
        return s;
    }

    TRaporBandi bant()
    {
        basla(QStringLiteral("\"%1\" bandı"),
              {QStringLiteral("tur"), QStringLiteral("ad"), QStringLiteral("yukseklik"), QStringLiteral("kaynak"),
               QStringLiteral("kosul"), QStringLiteral("grup"), QStringLiteral("yeniSayfa"), QStringLiteral("tekrarla"),
               QStringLiteral("birArada")});
        TRaporBandi b;
        b.Adi = metin(QStringLiteral("ad"));
        const QString tur = metin(QStringLiteral("tur"));
        bool bulundu = false;
        // The band names in the table are distinct, so at most one entry matches. A missing `tur`
        // reads as an empty string and is rejected below.
        for (const BantAdi &t : kBantlar)
            if (tur == QLatin1String(t.ad)) {
                b.Tur = t.tur;
                bulundu = true;
            }
        if (!bulundu)
            hata(QStringLiteral("bilinmeyen bant türü \"%1\"").arg(tur.left(40)));
        b.Yukseklik = olcu(QStringLiteral("yukseklik"), b.Yukseklik);
        b.VeriKaynagi = metin(QStringLiteral("kaynak"));
        b.Kosul = metin(QStringLiteral("kosul"));
        b.Grup = metin(QStringLiteral("grup"));
        b.YeniSayfa = evetHayir(QStringLiteral("yeniSayfa"), false);
        b.Tekrarla = evetHayir(QStringLiteral("tekrarla"), false);
        b.BirArada = evetHayir(QStringLiteral("birArada"), false);
        // A detail band must name its data source; the other kinds may leave it empty.
        if (b.Tur == TBantTuru::AnaVeri && b.VeriKaynagi.isEmpty())
            hata(QStringLiteral("ana veri bandının veri kaynağı (kaynak) yok"));
        // Each child element must be one of the object kinds in `kNesneler`; the element name
        // selects the `TRaporNesnesi::Tur`.
        while (sonrakiOge()) {
            const QString ad = r.name().toString();
            const NesneAdi *tur = nullptr;
            for (const NesneAdi &n : kNesneler)
                if (ad == QLatin1String(n.ad))
                    tur = &n;
            if (!tur)
                hata(QStringLiteral("bilinmeyen nesne <%1>").arg(ad));
            b.Nesneler.append(nesne(*tur));
            m_yer = QStringLiteral("\"%1\" bandı").arg(b.Adi);
        }
        return b;
    }

    TRaporNesnesi nesne(const NesneAdi &tur)
    {
        ++m_nesneSayisi;
        // The counter runs over the whole design, so the third object read, if it is text, is
        // named "Metin3" by default.
        const QString varsayilanAd = QLatin1String(tur.ad) + QString::number(m_nesneSayisi);
        basla(QStringLiteral("\"%1\" nesnesi"),
              {QStringLiteral("ad"),
               QStringLiteral("x"),
               QStringLiteral("y"),
               QStringLiteral("genislik"),
               QStringLiteral("yukseklik"),
               QStringLiteral("yaziTipi"),
               QStringLiteral("boyut"),
               QStringLiteral("kalin"),
               QStringLiteral("italik"),
               QStringLiteral("altiCizili"),
               QStringLiteral("renk"),
               QStringLiteral("dolgu"),
               QStringLiteral("yatay"),
               QStringLiteral("dikey"),
               QStringLiteral("kaydir"),
               QStringLiteral("buyur"),
               QStringLiteral("bandaUzat"),
               QStringLiteral("kenarlar"),
               QStringLiteral("kenarKalinligi"),
               QStringLiteral("kenarRengi"),
               QStringLiteral("bicim"),
               QStringLiteral("sifirsaBos"),
               QStringLiteral("ifadeler"),
               QStringLiteral("ifade"),
               QStringLiteral("dosya"),
               QStringLiteral("oraniKoru")},
              varsayilanAd);
        TRaporNesnesi n;
        n.Tur = tur.tur;
        n.Adi = metin(QStringLiteral("ad"), varsayilanAd);
        // A name, given or default, must be unique in the whole design, even across pages.
        if (m_nesneAdlari.contains(n.Adi))
            hata(QStringLiteral("bu adla başka bir nesne var"));
        m_nesneAdlari.insert(n.Adi);
        n.X = sayi(QStringLiteral("x"), 0);
        n.Y = sayi(QStringLiteral("y"), 0);
        // Lines may have a negative width or height, read with `sayi`; the other kinds must not.
        n.Genislik = n.Tur == TNesneTuru::Cizgi ? sayi(QStringLiteral("genislik"), 0) : olcu(QStringLiteral("genislik"), 0);
        n.Yukseklik = n.Tur == TNesneTuru::Cizgi ? sayi(QStringLiteral("yukseklik"), 0) : olcu(QStringLiteral("yukseklik"), 0);
        n.YaziTipi.Adi = metin(QStringLiteral("yaziTipi"), n.YaziTipi.Adi);
        n.YaziTipi.Boyut = sayi(QStringLiteral("boyut"), n.YaziTipi.Boyut);
        if (n.YaziTipi.Boyut < 1 || n.YaziTipi.Boyut > 200)
            hata(QStringLiteral("yazı boyutu 1 ile 200 arasında olmalı"));
        n.YaziTipi.Kalin = evetHayir(QStringLiteral("kalin"), false);
        n.YaziTipi.Italik = evetHayir(QStringLiteral("italik"), false);
        n.YaziTipi.AltiCizili = evetHayir(QStringLiteral("altiCizili"), false);
        n.Renk = renk(QStringLiteral("renk"), n.Renk);
        n.Dolgu = renk(QStringLiteral("dolgu"), QColor());
        // The default index 0 is `Sol` and `Ust`, the same as the struct's defaults.
        n.Yatay = TYatayHiza(secenek(QStringLiteral("yatay"), kYataylar, 0));
        n.Dikey = TDikeyHiza(secenek(QStringLiteral("dikey"), kDikeyler, 0));
        n.KelimeKaydir = evetHayir(QStringLiteral("kaydir"), true);
        n.Buyur = evetHayir(QStringLiteral("buyur"), false);
        n.BandaUzat = evetHayir(QStringLiteral("bandaUzat"), false);
        // A missing `kenarlar` gives an empty string, which yields `KenarYok`.
        n.Kenarlar = kenarlar(metin(QStringLiteral("kenarlar")));
        n.KenarKalinligi = olcu(QStringLiteral("kenarKalinligi"), n.KenarKalinligi);
        n.KenarRengi = renk(QStringLiteral("kenarRengi"), n.KenarRengi);
        n.Bicim = metin(QStringLiteral("bicim"));
        n.SifirsaBos = evetHayir(QStringLiteral("sifirsaBos"), false);
        n.Ifadeler = evetHayir(QStringLiteral("ifadeler"), true);
        n.Dosya = metin(QStringLiteral("dosya"));
        n.OraniKoru = evetHayir(QStringLiteral("oraniKoru"), true);
        if (n.Tur == TNesneTuru::Metin) {
            // The element's text is the object's text. A child element inside it is an error.
            // Afterwards the reader stands on the end tag, so the band's `sonrakiOge` moves on to
            // the next sibling.
            n.Metin = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            denetle();
        } else {
            // Other kinds carry their expression in `ifade` and must be empty. `sonrakiOge`
            // consumes their end tag and returns true only when a child element appears.
            n.Metin = metin(QStringLiteral("ifade"));
            if (sonrakiOge())
                hata(QStringLiteral("içinde öğe olamaz: <%1>").arg(r.name()));
        }
        return n;
    }

    int kenarlar(const QString &metin) const
    {
        // Space-separated side names are ORed together: "sol alt" gives 1|8 = 9, and "hepsi" gives
        // 15. Repeats change nothing, and extra spaces are skipped.
        int k = KenarYok;
        for (const QString &s : metin.split(u' ', Qt::SkipEmptyParts)) {
            if (s == u"hepsi") {
                k |= KenarHepsi;
                continue;
            }
            bool bulundu = false;
            for (int i = 0; i < 4; ++i)
                if (s == QLatin1String(kKenarlar[i])) {
                    k |= 1 << i;
                    bulundu = true;
                }
            if (!bulundu)
                hata(QStringLiteral("bilinmeyen kenar \"%1\" (sol, ust, sag, alt, hepsi)").arg(s.left(40)));
        }
        return k;
    }
};

void nesneYaz(QXmlStreamWriter &w, const TRaporNesnesi &n)
{
    // A default-constructed object serves as the source of every default compared against below.
    const TRaporNesnesi v; // defaults are not written
    for (const NesneAdi &t : kNesneler)
        if (t.tur == n.Tur)
            w.writeStartElement(QLatin1String(t.ad));
    // Name, position and size are always written. Font, colour, alignment, wrapping, growth,
    // format, frame sides and expression flags are written only for text objects, and only when
    // they differ from the defaults.
    w.writeAttribute(QStringLiteral("ad"), n.Adi);
    w.writeAttribute(QStringLiteral("x"), sayiYaz(n.X));
    w.writeAttribute(QStringLiteral("y"), sayiYaz(n.Y));
    w.writeAttribute(QStringLiteral("genislik"), sayiYaz(n.Genislik));
    w.writeAttribute(QStringLiteral("yukseklik"), sayiYaz(n.Yukseklik));
    // Writes a flag as "1" or "0" only when it differs from the default the reader uses for it.
    auto evet = [&](const char *ad, bool deger, bool varsayilan) {
        if (deger != varsayilan)
            w.writeAttribute(QLatin1String(ad), deger ? QStringLiteral("1") : QStringLiteral("0"));
    };
    if (n.Tur == TNesneTuru::Metin) {
        if (n.YaziTipi.Adi != v.YaziTipi.Adi)
            w.writeAttribute(QStringLiteral("yaziTipi"), n.YaziTipi.Adi);
        if (n.YaziTipi.Boyut != v.YaziTipi.Boyut)
            w.writeAttribute(QStringLiteral("boyut"), sayiYaz(n.YaziTipi.Boyut));
        evet("kalin", n.YaziTipi.Kalin, false);
        evet("italik", n.YaziTipi.Italik, false);
        evet("altiCizili", n.YaziTipi.AltiCizili, false);
        if (n.Renk != v.Renk)
            w.writeAttribute(QStringLiteral("renk"), renkYaz(n.Renk));
        if (n.Yatay != v.Yatay)
            w.writeAttribute(QStringLiteral("yatay"), QLatin1String(kYataylar[int(n.Yatay)]));
        if (n.Dikey != v.Dikey)
            w.writeAttribute(QStringLiteral("dikey"), QLatin1String(kDikeyler[int(n.Dikey)]));
        evet("kaydir", n.KelimeKaydir, true);
        evet("buyur", n.Buyur, false);
        if (!n.Bicim.isEmpty())
            w.writeAttribute(QStringLiteral("bicim"), n.Bicim);
        evet("sifirsaBos", n.SifirsaBos, false);
        evet("ifadeler", n.Ifadeler, true);
        if (n.Kenarlar != KenarYok) {
            QStringList k;
            for (int i = 0; i < 4; ++i)
                if (n.Kenarlar & (1 << i))
                    k << QLatin1String(kKenarlar[i]);
            // All four sides are written as "hepsi", otherwise as the names in bit order: 9
            // becomes "sol alt".
            w.writeAttribute(QStringLiteral("kenarlar"), n.Kenarlar == KenarHepsi ? QStringLiteral("hepsi") : k.join(u' '));
        }
    }
    evet("bandaUzat", n.BandaUzat, false);
    if (n.Dolgu.isValid())
        w.writeAttribute(QStringLiteral("dolgu"), renkYaz(n.Dolgu));
    if (n.KenarKalinligi != v.KenarKalinligi)
        w.writeAttribute(QStringLiteral("kenarKalinligi"), sayiYaz(n.KenarKalinligi));
    if (n.KenarRengi != v.KenarRengi)
        w.writeAttribute(QStringLiteral("kenarRengi"), renkYaz(n.KenarRengi));
    // Pictures and check boxes keep their expression in the `ifade` attribute; text objects write
    // theirs as element text below.
    if (n.Tur == TNesneTuru::Resim || n.Tur == TNesneTuru::OnayKutusu) {
        if (!n.Metin.isEmpty())
            w.writeAttribute(QStringLiteral("ifade"), n.Metin);
    }
    if (n.Tur == TNesneTuru::Resim) {
        if (!n.Dosya.isEmpty())
            w.writeAttribute(QStringLiteral("dosya"), n.Dosya);
        evet("oraniKoru", n.OraniKoru, true);
    }
    if (n.Tur == TNesneTuru::Metin)
        w.writeCharacters(n.Metin);
    w.writeEndElement();
}

void bantYaz(QXmlStreamWriter &w, const TRaporBandi &b)
{
    w.writeStartElement(QStringLiteral("Bant"));
    // Flags are written only when set, since the reader defaults each one to false.
    for (const BantAdi &t : kBantlar)
        if (t.tur == b.Tur)
            w.writeAttribute(QStringLiteral("tur"), QLatin1String(t.ad));
    w.writeAttribute(QStringLiteral("ad"), b.Adi);
    w.writeAttribute(QStringLiteral("yukseklik"), sayiYaz(b.Yukseklik));
    if (!b.VeriKaynagi.isEmpty())
        w.writeAttribute(QStringLiteral("kaynak"), b.VeriKaynagi);
    if (!b.Kosul.isEmpty())
        w.writeAttribute(QStringLiteral("kosul"), b.Kosul);
    if (!b.Grup.isEmpty())
        w.writeAttribute(QStringLiteral("grup"), b.Grup);
    if (b.YeniSayfa)
        w.writeAttribute(QStringLiteral("yeniSayfa"), QStringLiteral("1"));
    if (b.Tekrarla)
        w.writeAttribute(QStringLiteral("tekrarla"), QStringLiteral("1"));
    if (b.BirArada)
        w.writeAttribute(QStringLiteral("birArada"), QStringLiteral("1"));
    for (const TRaporNesnesi &n : b.Nesneler)
        nesneYaz(w, n);
    w.writeEndElement();
}

} // namespace

// Compares only the first five bytes, ignoring case, so data shorter than five bytes is never
// taken for a design.
bool TRaporTasarimi::XmlMi(const QByteArray &veri) { return veri.left(5).compare("<?xml", Qt::CaseInsensitive) == 0; }

TRaporTasarimi TRaporTasarimi::XmldenOku(const QByteArray &xml)
{
    if (!XmlMi(xml))
        throw VemoError(QStringLiteral("Rapor tasarımı okunamadı: kayıt bir tasarım değil (\"<?xml\" ile başlamıyor)."));
    // Format faults come from `Okuyucu` with their own prefix. Faults found by the engine's check
    // are rewrapped here so both start with "Rapor tasarımı okunamadı".
    TRaporTasarimi t = Okuyucu(xml).oku();
    try {
        TRaporMotoru::TasarimiDenetle(t);
    } catch (const VemoError &e) {
        throw VemoError(QStringLiteral("Rapor tasarımı okunamadı: %1").arg(e.message()));
    }
    return t;
}

QByteArray TRaporTasarimi::XmlYaz() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Each nesting level is indented by one space.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(kKok);
    w.writeAttribute(QStringLiteral("surum"), QString::number(Surum));
    w.writeAttribute(QStringLiteral("ad"), Adi);
    if (!Aciklama.isEmpty())
        w.writeAttribute(QStringLiteral("aciklama"), Aciklama);
    for (const TTasarimSayfasi &s : Sayfalar) {
        w.writeStartElement(QStringLiteral("Sayfa"));
        w.writeAttribute(QStringLiteral("ad"), s.Adi);
        w.writeAttribute(QStringLiteral("kagit"), s.Kagit);
        // Known papers need only their name. For any other name the size is written, which the
        // reader takes when the name is "Ozel".
        if (!kagitBul(s.Kagit)) {
            w.writeAttribute(QStringLiteral("genislik"), sayiYaz(s.KagitGenisligi));
            w.writeAttribute(QStringLiteral("yukseklik"), sayiYaz(s.KagitYuksekligi));
        }
        w.writeAttribute(QStringLiteral("yon"), s.Yatay ? QStringLiteral("yatay") : QStringLiteral("dikey"));
        w.writeAttribute(QStringLiteral("sol"), sayiYaz(s.SolKenar));
        w.writeAttribute(QStringLiteral("ust"), sayiYaz(s.UstKenar));
        w.writeAttribute(QStringLiteral("sag"), sayiYaz(s.SagKenar));
        w.writeAttribute(QStringLiteral("alt"), sayiYaz(s.AltKenar));
        for (const TRaporBandi &b : s.Bantlar)
            bantYaz(w, b);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Searches pages, then bands, then objects in order, ignoring letter case, and returns the first
// match.
TRaporNesnesi *TRaporTasarimi::NesneBul(const QString &adi)
{
    for (TTasarimSayfasi &s : Sayfalar)
        for (TRaporBandi &b : s.Bantlar)
            for (TRaporNesnesi &n : b.Nesneler)
                if (n.Adi.compare(adi, Qt::CaseInsensitive) == 0)
                    return &n;
    return nullptr;
}

const TRaporNesnesi *TRaporTasarimi::NesneBul(const QString &adi) const
{
    // Shares the search with the non-const overload; the result is returned only as a const
    // pointer.
    return const_cast<TRaporTasarimi *>(this)->NesneBul(adi);
}

bool TRaporTasarimi::MetinAta(const QString &nesneAdi, const QString &metin)
{
    TRaporNesnesi *n = NesneBul(nesneAdi);
    // Only text objects take a text. A picture or check box with that name gives false and is left
    // unchanged.
    if (!n || n->Tur != TNesneTuru::Metin)
        return false;
    n->Metin = metin;
    return true;
}

QStringList TTasarimSayfasi::KagitAdlari()
{
    QStringList out;
    for (const auto &k : kKagitlar)
        out << QLatin1String(k.ad);
    return out;
}

// Matching ignores letter case and stores the table's spelling and size: "letter" sets "Letter",
// 215.9 × 279.4. An unknown name leaves the page unchanged.
bool TTasarimSayfasi::KagitSec(const QString &ad)
{
    const auto *k = kagitBul(ad);
    if (!k)
        return false;
    Kagit = QLatin1String(k->ad);
    KagitGenisligi = k->genislik;
    KagitYuksekligi = k->yukseklik;
    return true;
}
