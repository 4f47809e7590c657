/*
 * Edits a report design for the designer. It holds a working copy of the design, the shown page,
 * the selection, and undo and redo stacks of whole snapshots. Changes go through degistir, which
 * snapshots the state first, restores it if the change throws, and pushes the snapshot only when
 * the written XML differs; calls that share a merge key collapse into one step. A drag snapshots
 * once, re-applies each move to that snapshot and records one step at its end. Gorunum turns the
 * shown page into a TSayfa for drawing.
 */
#include "tasarimduzenleyici.h"

#include "metinolcer.h"

#include "core/verror.h"

#include <QSet>

#include <algorithm>

namespace {

// Where a band of a kind goes among the others: title, page header, groups, data, group footers,
// summary, page footer.
int bantSirasi(TBantTuru t)
{
    switch (t) {
    case TBantTuru::RaporBasligi: return 0;
    case TBantTuru::SayfaBasligi: return 1;
    case TBantTuru::GrupBasligi: return 2;
    case TBantTuru::AnaVeri: return 3;
    case TBantTuru::GrupAltligi: return 4;
    case TBantTuru::RaporOzeti: return 5;
    case TBantTuru::SayfaAltligi: return 6;
    }
    // Reached only for a value outside the enum, which then sorts with the last kind.
    return 6;
}

// Only group headers and footers may appear more than once on a page.
bool tekBant(TBantTuru t) { return t != TBantTuru::GrupBasligi && t != TBantTuru::GrupAltligi; }

// The element name of a kind: the prefix of new objects' names, as the design format names them.
QString nesneOneki(TNesneTuru t)
{
    switch (t) {
    case TNesneTuru::Metin: return QStringLiteral("Metin");
    case TNesneTuru::Cizgi: return QStringLiteral("Cizgi");
    case TNesneTuru::Dikdortgen: return QStringLiteral("Dikdortgen");
    case TNesneTuru::Resim: return QStringLiteral("Resim");
    case TNesneTuru::OnayKutusu: return QStringLiteral("OnayKutusu");
    }
    return QStringLiteral("Nesne");
}

QString bantOneki(TBantTuru t)
{
    switch (t) {
    case TBantTuru::RaporBasligi: return QStringLiteral("RaporBasligi");
    case TBantTuru::SayfaBasligi: return QStringLiteral("SayfaBasligi");
    case TBantTuru::GrupBasligi: return QStringLiteral("GrupBasligi");
    case TBantTuru::AnaVeri: return QStringLiteral("AnaVeri");
    case TBantTuru::GrupAltligi: return QStringLiteral("GrupAltligi");
    case TBantTuru::SayfaAltligi: return QStringLiteral("SayfaAltligi");
    case TBantTuru::RaporOzeti: return QStringLiteral("RaporOzeti");
    }
    return QStringLiteral("Bant");
}

// One measurer, built on first use and shared by every call.
const TMetinOlcer &olcer()
{
    static const TMetinOlcer o;
    return o;
}

// Object, band and page names match regardless of case.
bool ayniAd(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether a group footer belongs to the header: by name, or the only header when it names none.
bool altligi(const TRaporBandi &altlik, const TRaporBandi &baslik, int grupSayisi)
{
    // Example: with a single group header, a footer whose Grup is empty belongs to it; with two or
    // more headers, a footer must name its header.
    return altlik.Tur == TBantTuru::GrupAltligi
           && (ayniAd(altlik.Grup, baslik.Adi) || (altlik.Grup.isEmpty() && grupSayisi == 1));
}

// Name of the one-page design that carries copied objects.
const QString kPanoSayfasi = QStringLiteral("Pano");

} // namespace

TTasarimDuzenleyici::TTasarimDuzenleyici(const TRaporTasarimi &tasarim) : m_tasarim(tasarim)
{
    // A design without pages gets one, so the shown page index 0 has a page to point to.
    if (m_tasarim.Sayfalar.isEmpty()) {
        TTasarimSayfasi s;
        s.Adi = QStringLiteral("Sayfa1");
        m_tasarim.Sayfalar.append(s);
    }
    // The XML of the design as opened is what Degisti compares against, so undoing back to it
    // reads as unchanged.
    m_ilkXml = m_tasarim.XmlYaz();
}

// Compares written XML rather than counting edits, so edits that cancel each other out report no
// change.
bool TTasarimDuzenleyici::Degisti() const { return m_tasarim.XmlYaz() != m_ilkXml; }

void TTasarimDuzenleyici::SayfaSec(int sayfa)
{
    // Clamped into the page range. Choosing the page already shown keeps the selection; another
    // page drops it, since names are looked up on the shown page only.
    const int yeni = std::clamp(sayfa, 0, int(m_tasarim.Sayfalar.size()) - 1);
    if (yeni == m_sayfa)
        return;
    m_sayfa = yeni;
    SecimiBirak();
}

// --- the picture ---

double TTasarimDuzenleyici::bantUstu(int bant) const
{
    const TTasarimSayfasi &s = Sayfa();
    // A title strip of BaslikYuksekligi precedes each band. With top margin 10, strip 5 and bands
    // of 20 and 30, band 0 starts at 15, band 1 at 40, and an index of 2 gives 75.
    double y = s.UstKenar + BaslikYuksekligi;
    for (int i = 0; i < bant && i < s.Bantlar.size(); ++i)
        y += s.Bantlar[i].Yukseklik + BaslikYuksekligi;
    return y;
}

QRectF TTasarimDuzenleyici::BaslikAlani(int bant) const
{
    const TTasarimSayfasi &s = Sayfa();
    return QRectF(s.SolKenar, bantUstu(bant) - BaslikYuksekligi, s.YaziAlaniGenisligi(), BaslikYuksekligi);
}

QRectF TTasarimDuzenleyici::BantAlani(int bant) const
{
    const TTasarimSayfasi &s = Sayfa();
    // For an index outside the list, value() gives a default band, and that band's height is used.
    return QRectF(s.SolKenar, bantUstu(bant), s.YaziAlaniGenisligi(), s.Bantlar.value(bant).Yukseklik);
}

QSizeF TTasarimDuzenleyici::GorunumBoyutu() const
{
    const TTasarimSayfasi &s = Sayfa();
    // The bottom of the last band plus the bottom margin; the view grows taller than the paper
    // when the bands do not fit on it.
    const double bantlar = bantUstu(int(s.Bantlar.size())) - BaslikYuksekligi + s.AltKenar;
    return QSizeF(s.Genislik(), std::max(s.Yukseklik(), bantlar));
}

int TTasarimDuzenleyici::NesneninBandi(const QString &ad) const
{
    const QList<TRaporBandi> &bantlar = Sayfa().Bantlar;
    for (int b = 0; b < bantlar.size(); ++b)
        for (const TRaporNesnesi &n : bantlar[b].Nesneler)
            if (ayniAd(n.Adi, ad))
                return b;
    return -1;
}

const TRaporNesnesi *TTasarimDuzenleyici::Nesne(const QString &ad) const
{
    const int b = NesneninBandi(ad);
    if (b < 0)
        return nullptr;
    for (const TRaporNesnesi &n : Sayfa().Bantlar[b].Nesneler)
        if (ayniAd(n.Adi, ad))
            return &n;
    return nullptr;
}

TRaporNesnesi *TTasarimDuzenleyici::nesneBul(const QString &ad)
{
    // Through the non-const lists: the design shares its data with the undo snapshots until it is
    // written to, and only these accesses make it a copy of its own first.
    for (TRaporBandi &b : m_tasarim.Sayfalar[m_sayfa].Bantlar)
        for (TRaporNesnesi &n : b.Nesneler)
            if (ayniAd(n.Adi, ad))
                return &n;
    return nullptr;
}

const TRaporBandi *TTasarimDuzenleyici::Bant(int bant) const
{
    const QList<TRaporBandi> &bantlar = Sayfa().Bantlar;
    return bant >= 0 && bant < bantlar.size() ? &bantlar[bant] : nullptr;
}

QRectF TTasarimDuzenleyici::NesneAlani(const QString &ad) const
{
    const TRaporNesnesi *n = Nesne(ad);
    if (!n)
        return {};
    // normalized() because a line's width or height may be negative; the band's corner then turns
    // band-relative coordinates into view coordinates.
    return QRectF(n->X, n->Y, n->Genislik, n->Yukseklik).normalized().translated(BantAlani(NesneninBandi(ad)).topLeft());
}

// Eight handles: top left, top, top right, right, bottom right, bottom, bottom left, left; a hit
// reports the index into this list.
QList<QPointF> TTasarimDuzenleyici::Tutamaclar(const QRectF &r)
{
    const double ox = r.center().x(), oy = r.center().y();
    return {r.topLeft(),     QPointF(ox, r.top()),    r.topRight(),   QPointF(r.right(), oy),
            r.bottomRight(), QPointF(ox, r.bottom()), r.bottomLeft(), QPointF(r.left(), oy)};
}

TTasarimDuzenleyici::TIsabet TTasarimDuzenleyici::Bul(const QPointF &mm, double tolerans) const
{
    // Hit testing runs in this order: the handles of a single selected object, then objects, then
    // band title strips and band bodies. A miss returns the default TIsabet.
    TIsabet isabet;
    // Handles are offered only when exactly one object is selected.
    if (m_secili.size() == 1) {
        const QList<QPointF> t = Tutamaclar(NesneAlani(m_secili.first()));
        for (int i = 0; i < t.size(); ++i)
            if (std::abs(t[i].x() - mm.x()) <= tolerans && std::abs(t[i].y() - mm.y()) <= tolerans) {
                isabet.Bant = NesneninBandi(m_secili.first());
                isabet.Nesne = m_secili.first();
                isabet.Tutamac = i;
                return isabet;
            }
    }
    const QList<TRaporBandi> &bantlar = Sayfa().Bantlar;
    // The object drawn last lies on top.
    for (int b = int(bantlar.size()) - 1; b >= 0; --b) {
        const QPointF kose = BantAlani(b).topLeft();
        for (int i = int(bantlar[b].Nesneler.size()) - 1; i >= 0; --i) {
            const TRaporNesnesi &n = bantlar[b].Nesneler[i];
            const QRectF alan = QRectF(n.X, n.Y, n.Genislik, n.Yukseklik).normalized().translated(kose);
            // Widened by the tolerance on every side, so thin lines and zero-height objects can
            // still be picked.
            if (alan.adjusted(-tolerans, -tolerans, tolerans, tolerans).contains(mm)) {
                isabet.Bant = b;
                isabet.Nesne = n.Adi;
                return isabet;
            }
        }
    }
    // For each band the title strip is tested before the body.
    for (int b = 0; b < bantlar.size(); ++b) {
        if (BaslikAlani(b).contains(mm)) {
            isabet.Bant = b;
            isabet.Baslik = true;
            return isabet;
        }
        if (BantAlani(b).contains(mm)) {
            isabet.Bant = b;
            return isabet;
        }
    }
    return isabet;
}

TSayfa TTasarimDuzenleyici::Gorunum() const
{
    const TTasarimSayfasi &s = Sayfa();
    TSayfa sayfa;
    // The view page takes the view size, which may be taller than the paper.
    const QSizeF boyut = GorunumBoyutu();
    sayfa.Genislik = boyut.width();
    sayfa.Yukseklik = boyut.height();
    for (int b = 0; b < s.Bantlar.size(); ++b) {
        const QPointF kose = BantAlani(b).topLeft();
        for (const TRaporNesnesi &n : s.Bantlar[b].Nesneler) {
            TSayfaOgesi o;
            o.NesneAdi = n.Adi;
            // Not normalized here, so a line keeps its sign and with it its direction.
            o.Alan = QRectF(n.X, n.Y, n.Genislik, n.Yukseklik).translated(kose);
            o.Kalinlik = n.KenarKalinligi;
            o.CizgiRengi = n.KenarRengi;
            o.Dolgu = n.Dolgu;
            switch (n.Tur) {
            case TNesneTuru::Metin:
                o.Kenarlar = n.Kenarlar;
                o.Metin = n.Metin;
                o.YaziTipi = n.YaziTipi;
                o.Renk = n.Renk;
                o.Yatay = n.Yatay;
                o.Dikey = n.Dikey;
                o.SatirYuksekligi = olcer().SatirYuksekligi(n.YaziTipi);
                // Wrapped whatever the object says: an expression wider than its cell must not
                // run over its neighbours in the picture.
                o.Satirlar = olcer().Satirlar(n.Metin, n.YaziTipi, n.Genislik - 2 * TSayfaOgesi::YatayBosluk, true);
                if (o.SatirYuksekligi > 0) {
                    // Example: a 10 mm object with 0.3 mm margins and 4 mm lines fits (10 - 0.6) /
                    // 4 = 2.35, so 2 lines. The small addition lets an exact fit that computes as
                    // 1.9999 still count as 2. At least one line is always kept.
                    const int sigan = int((n.Yukseklik - 2 * TSayfaOgesi::DikeyBosluk) / o.SatirYuksekligi + 1e-6);
                    o.Satirlar = o.Satirlar.mid(0, std::max(1, sigan));
                }
                break;
            case TNesneTuru::Cizgi:
                o.Tur = TOgeTuru::Cizgi;
                // The line runs from the top left by the object's width and height, so negative
                // sizes point up or to the left.
                o.Cizgi = QLineF(o.Alan.topLeft(), o.Alan.topLeft() + QPointF(n.Genislik, n.Yukseklik));
                break;
            case TNesneTuru::Dikdortgen: o.Tur = TOgeTuru::Dikdortgen; break;
            case TNesneTuru::OnayKutusu: o.Tur = TOgeTuru::OnayKutusu; break;
            case TNesneTuru::Resim: {
                // A picture is known only when the report runs: its place, and what it will show.
                o.Dolgu = QColor(235, 240, 248);
                o.Kenarlar = KenarHepsi;
                o.Kalinlik = 0.2;
                o.CizgiRengi = QColor(120, 140, 170);
                o.YaziTipi.Boyut = 7;
                o.Renk = QColor(70, 90, 120);
                o.Yatay = TYatayHiza::Orta;
                o.Dikey = TDikeyHiza::Orta;
                o.Metin = n.Metin.isEmpty() ? n.Dosya : n.Metin;
                o.SatirYuksekligi = olcer().SatirYuksekligi(o.YaziTipi);
                // The placeholder shows a fixed first line and, when known, the text or else the
                // file name as a second line.
                o.Satirlar = {QStringLiteral("Resim")};
                if (!o.Metin.isEmpty())
                    o.Satirlar << o.Metin;
                break;
            }
            }
            sayfa.Ogeler.append(o);
        }
    }
    return sayfa;
}

// --- selection ---

void TTasarimDuzenleyici::NesneSec(const QString &ad, bool ekle)
{
    // Any change of selection ends the current merge run, so the next merged change starts a new
    // undo step.
    m_sonBirlesim.clear();
    const int bant = NesneninBandi(ad);
    if (bant < 0)
        return;
    // With ekle a name already selected is taken out and any other is added; the band becomes the
    // clicked object's band even when the object was just removed.
    if (!ekle) {
        m_secili = {ad};
    } else if (m_secili.contains(ad)) {
        m_secili.removeAll(ad);
    } else {
        m_secili.append(ad);
    }
    m_seciliBant = bant;
}

void TTasarimDuzenleyici::BantSec(int bant)
{
    m_sonBirlesim.clear();
    m_secili.clear();
    // An index that names no band clears the band selection.
    m_seciliBant = Bant(bant) ? bant : -1;
}

void TTasarimDuzenleyici::SecimiBirak()
{
    m_sonBirlesim.clear();
    m_secili.clear();
    m_seciliBant = -1;
}

// The band selection is left as it was.
void TTasarimDuzenleyici::TumunuSec()
{
    m_sonBirlesim.clear();
    m_secili.clear();
    for (const TRaporBandi &b : Sayfa().Bantlar)
        for (const TRaporNesnesi &n : b.Nesneler)
            m_secili.append(n.Adi);
}

// --- undo ---

TTasarimDuzenleyici::Durum TTasarimDuzenleyici::durum() const { return {m_tasarim, m_sayfa, m_secili, m_seciliBant}; }

void TTasarimDuzenleyici::durumAta(const Durum &d)
{
    m_tasarim = d.tasarim;
    // The page index is clamped to the restored design's page count.
    m_sayfa = std::clamp(d.sayfa, 0, int(m_tasarim.Sayfalar.size()) - 1);
    m_secili = d.secili;
    m_seciliBant = d.seciliBant;
}

void TTasarimDuzenleyici::degistir(const std::function<void()> &degisiklik, const QString &birlesim)
{
    // A whole snapshot of the state before the change.
    const Durum once = durum();
    try {
        degisiklik();
    } catch (...) {
        // On any exception the state is put back before rethrowing, so a failed change leaves no
        // half-done edit and no undo step.
        durumAta(once);
        throw;
    }
    // A change that only moved the selection creates no undo step, leaves the redo stack alone and
    // keeps the merge key.
    if (m_tasarim.XmlYaz() == once.tasarim.XmlYaz())
        return; // a selection moved at most
    // Example: three Tasi calls with the same non-empty key push one snapshot, the one taken
    // before the first call, so a single undo reverses all three. An empty key pushes a snapshot
    // every time.
    if (birlesim.isEmpty() || birlesim != m_sonBirlesim)
        geriyeEkle(once);
    m_ileri.clear();
    m_sonBirlesim = birlesim;
}

void TTasarimDuzenleyici::geriyeEkle(const Durum &once)
{
    m_geri.append(once);
    // Beyond GeriAlmaSiniri the oldest step is dropped.
    if (m_geri.size() > GeriAlmaSiniri)
        m_geri.removeFirst();
    m_ileri.clear();
}

void TTasarimDuzenleyici::GeriAl()
{
    if (m_geri.isEmpty())
        return;
    // The current state goes to redo before the snapshot is restored. The merge key is cleared so
    // the next change cannot merge into the restored state.
    m_ileri.append(durum());
    durumAta(m_geri.takeLast());
    m_sonBirlesim.clear();
}

void TTasarimDuzenleyici::Yinele()
{
    if (m_ileri.isEmpty())
        return;
    m_geri.append(durum());
    durumAta(m_ileri.takeLast());
    m_sonBirlesim.clear();
}

// --- changes ---

void TTasarimDuzenleyici::TasarimAta(const TRaporTasarimi &tasarim)
{
    // Replacing the design is one undoable change; the shown page is kept if it still exists,
    // otherwise the last page is shown.
    degistir([&] {
        m_tasarim = tasarim;
        if (m_tasarim.Sayfalar.isEmpty())
            m_tasarim.Sayfalar.append(TTasarimSayfasi());
        m_sayfa = std::min(m_sayfa, int(m_tasarim.Sayfalar.size()) - 1);
        m_secili.clear();
        m_seciliBant = -1;
    });
}

void TTasarimDuzenleyici::Tasi(double dx, double dy, const QString &birlesim)
{
    NesneleriDegistir(
        [&](TRaporNesnesi &n) {
            n.X += dx;
            n.Y += dy;
        },
        birlesim);
}

void TTasarimDuzenleyici::Boyutlandir(double dGenislik, double dYukseklik, const QString &birlesim)
{
    NesneleriDegistir(
        [&](TRaporNesnesi &n) {
            const bool cizgi = n.Tur == TNesneTuru::Cizgi;
            // Lines may take any size, even a negative one; all other objects keep at least Adim
            // in each direction.
            n.Genislik = cizgi ? n.Genislik + dGenislik : std::max(Adim, n.Genislik + dGenislik);
            n.Yukseklik = cizgi ? n.Yukseklik + dYukseklik : std::max(Adim, n.Yukseklik + dYukseklik);
        },
        birlesim);
}

void TTasarimDuzenleyici::SuruklemeBasla()
{
    // The snapshot before the drag is both the base each move re-applies to and the undo step
    // stored at the end.
    m_suruklemeOncesi = durum();
    m_surukleniyor = true;
}

void TTasarimDuzenleyici::SurukleTasi(const QPointF &fark)
{
    if (!m_surukleniyor)
        return;
    // Each move starts again from the snapshot with the whole offset since the drag began, so
    // successive moves do not add up.
    m_tasarim = m_suruklemeOncesi.tasarim;
    const double dx = Yasla(fark.x()), dy = Yasla(fark.y());
    for (const QString &ad : std::as_const(m_secili))
        if (TRaporNesnesi *n = nesneBul(ad)) {
            n->X += dx;
            n->Y += dy;
        }
}

void TTasarimDuzenleyici::SurukleBoyutlandir(int tutamac, const QPointF &fark)
{
    // Only a single selected object can be resized by a handle.
    if (!m_surukleniyor || m_secili.size() != 1)
        return;
    m_tasarim = m_suruklemeOncesi.tasarim;
    TRaporNesnesi *n = nesneBul(m_secili.first());
    if (!n)
        return;
    const double dx = Yasla(fark.x()), dy = Yasla(fark.y());
    const bool cizgi = n->Tur == TNesneTuru::Cizgi;
    // The edges the handle holds move; the opposite ones stay. Boxes keep a least size.
    auto sol = [&] {
        const double w = cizgi ? n->Genislik - dx : std::max(Adim, n->Genislik - dx);
        // Example: with X 10, width 20 and dx 5, the width becomes 15 and X becomes 15, so the
        // right edge stays at 30. When the width is clamped to Adim, X moves only by what the
        // width lost.
        n->X += n->Genislik - w;
        n->Genislik = w;
    };
    auto ust = [&] {
        const double h = cizgi ? n->Yukseklik - dy : std::max(Adim, n->Yukseklik - dy);
        n->Y += n->Yukseklik - h;
        n->Yukseklik = h;
    };
    auto sag = [&] { n->Genislik = cizgi ? n->Genislik + dx : std::max(Adim, n->Genislik + dx); };
    auto alt = [&] { n->Yukseklik = cizgi ? n->Yukseklik + dy : std::max(Adim, n->Yukseklik + dy); };
    switch (tutamac) {
    case SolUst:
        sol();
        ust();
        break;
    case Ust: ust(); break;
    case SagUst:
        sag();
        ust();
        break;
    case Sag: sag(); break;
    case SagAlt:
        sag();
        alt();
        break;
    case Alt: alt(); break;
    case SolAlt:
        sol();
        alt();
        break;
    case Sol: sol(); break;
    // Any other handle number changes nothing.
    default: break;
    }
}

void TTasarimDuzenleyici::SuruklemeBitir(int hedefBant)
{
    if (!m_surukleniyor)
        return;
    m_surukleniyor = false;
    // Objects change band only when all of them lie in one band and the target is another existing
    // band.
    const int bant = m_secili.isEmpty() ? -1 : NesneninBandi(m_secili.first());
    const bool tekBanttan = std::all_of(m_secili.begin(), m_secili.end(),
                                        [&](const QString &ad) { return NesneninBandi(ad) == bant; });
    if (Bant(hedefBant) && bant >= 0 && hedefBant != bant && tekBanttan) {
        // Y is band-relative, so adding the difference of the band tops keeps each object where it
        // was dropped. From a band at top 40 to one at 15, a Y of 30 becomes 55.
        const double fark = BantAlani(bant).top() - BantAlani(hedefBant).top();
        QList<TRaporNesnesi> &kaynak = m_tasarim.Sayfalar[m_sayfa].Bantlar[bant].Nesneler;
        QList<TRaporNesnesi> &hedef = m_tasarim.Sayfalar[m_sayfa].Bantlar[hedefBant].Nesneler;
        // takeAt shifts the later objects down, so the index advances only past objects that stay.
        for (int i = 0; i < kaynak.size();) {
            if (!m_secili.contains(kaynak[i].Adi)) {
                ++i;
                continue;
            }
            TRaporNesnesi n = kaynak.takeAt(i);
            n.Y = Yasla(n.Y + fark);
            hedef.append(n);
        }
        m_seciliBant = hedefBant;
    }
    // A drag that ends where it started records nothing; otherwise it records one undo step
    // holding the state from before the drag.
    if (m_tasarim.XmlYaz() == m_suruklemeOncesi.tasarim.XmlYaz())
        return;
    geriyeEkle(m_suruklemeOncesi);
    m_sonBirlesim.clear();
}

void TTasarimDuzenleyici::Sil()
{
    // With no objects selected, deleting removes the selected band instead.
    if (m_secili.isEmpty()) {
        BantSil();
        return;
    }
    degistir([&] {
        for (TRaporBandi &b : m_tasarim.Sayfalar[m_sayfa].Bantlar)
            b.Nesneler.removeIf([&](const TRaporNesnesi &n) { return m_secili.contains(n.Adi); });
        m_secili.clear();
    });
}

void TTasarimDuzenleyici::NesneleriDegistir(const std::function<void(TRaporNesnesi &)> &degisiklik, const QString &birlesim)
{
    // No selection means no change and no undo step.
    if (m_secili.isEmpty())
        return;
    degistir(
        [&] {
            for (const QString &ad : std::as_const(m_secili))
                if (TRaporNesnesi *n = nesneBul(ad))
                    degisiklik(*n);
        },
        birlesim);
}

void TTasarimDuzenleyici::BantDegistir(const std::function<void(TRaporBandi &)> &degisiklik, const QString &birlesim)
{
    // Band changes need a selected band that exists on the shown page.
    if (!Bant(m_seciliBant))
        return;
    degistir([&] { degisiklik(m_tasarim.Sayfalar[m_sayfa].Bantlar[m_seciliBant]); }, birlesim);
}

void TTasarimDuzenleyici::NesneyiYenidenAdlandir(const QString &ad, const QString &yeniAd)
{
    const QString yeni = yeniAd.trimmed();
    // The comparison is exact, so a change of letter case alone still renames.
    if (yeni == ad)
        return;
    if (yeni.isEmpty())
        throw VemoError(QStringLiteral("Nesnenin adı boş olamaz."));
    // Uniqueness is checked over the whole design; the object's own name in another case is
    // allowed.
    if (!ayniAd(yeni, ad) && m_tasarim.NesneBul(yeni))
        throw VemoError(QStringLiteral("\"%1\" adıyla başka bir nesne var.").arg(yeni));
    degistir([&] {
        if (TRaporNesnesi *n = nesneBul(ad)) {
            n->Adi = yeni;
            // The selection follows the new name.
            for (QString &s : m_secili)
                if (s == ad)
                    s = yeni;
        }
    });
}

QString TTasarimDuzenleyici::yeniAd(const QString &onek) const
{
    // The first free number counting from 1 over the whole design: with Metin1 and Metin3 taken,
    // Metin2 is returned.
    for (int i = 1;; ++i) {
        const QString ad = onek + QString::number(i);
        if (!m_tasarim.NesneBul(ad))
            return ad;
    }
}

QString TTasarimDuzenleyici::NesneEkle(TNesneTuru tur, int bant, const QPointF &konum)
{
    // Fails before any state change, so nothing needs to be undone.
    if (!Bant(bant))
        throw VemoError(QStringLiteral("Nesne eklemek için önce bir bant ekleyin."));
    TRaporNesnesi n;
    n.Tur = tur;
    n.Adi = yeniAd(nesneOneki(tur));
    // Snapped, and kept at or right of and below the band's origin.
    n.X = std::max(0.0, Yasla(konum.x()));
    n.Y = std::max(0.0, Yasla(konum.y()));
    const double bantYuksekligi = Bant(bant)->Yukseklik;
    switch (tur) {
    case TNesneTuru::Metin:
        n.Genislik = 30;
        n.Yukseklik = 5;
        n.Metin = QStringLiteral("Metin");
        break;
    case TNesneTuru::Cizgi: n.Genislik = 30; break;
    case TNesneTuru::Dikdortgen:
        n.Genislik = 30;
        n.Yukseklik = 10;
        break;
    case TNesneTuru::Resim:
        n.Genislik = 20;
        n.Yukseklik = 20;
        break;
    case TNesneTuru::OnayKutusu:
        n.Genislik = 4;
        n.Yukseklik = 4;
        break;
    }
    // Shape heights are capped by the band height unless the band is lower than Adim, so a 10 mm
    // rectangle in a 6 mm band gets 6 mm.
    if (tur != TNesneTuru::Cizgi && bantYuksekligi >= Adim)
        n.Yukseklik = std::min(n.Yukseklik, bantYuksekligi);
    degistir([&] {
        m_tasarim.Sayfalar[m_sayfa].Bantlar[bant].Nesneler.append(n);
        m_secili = {n.Adi};
        m_seciliBant = bant;
    });
    return n.Adi;
}

QString TTasarimDuzenleyici::BantKaynagi(int bant) const
{
    const TRaporBandi *b = Bant(bant);
    if (!b)
        return {};
    // Group bands borrow the source of the first data band on the page; other bands have none.
    if (b->Tur == TBantTuru::AnaVeri)
        return b->VeriKaynagi;
    if (b->Tur == TBantTuru::GrupBasligi || b->Tur == TBantTuru::GrupAltligi)
        for (const TRaporBandi &v : Sayfa().Bantlar)
            if (v.Tur == TBantTuru::AnaVeri)
                return v.VeriKaynagi;
    return {};
}

QString TTasarimDuzenleyici::AlanIfadesi(const QString &kaynak, const QString &alan, const QString &bantKaynagi)
{
    // A field of the band's own source, or with no source given, is written bare as [alan]; a
    // field of another source is written as [A."B"] for source A and field B.
    if (kaynak.isEmpty() || ayniAd(kaynak, bantKaynagi))
        return QStringLiteral("[%1]").arg(alan);
    return QStringLiteral("[%1.\"%2\"]").arg(kaynak, alan);
}

QString TTasarimDuzenleyici::MetinEkle(int bant, const QPointF &konum, const QString &metin)
{
    const QString ad = NesneEkle(TNesneTuru::Metin, bant, konum);
    // The text belongs to the same undo step as the object.
    TRaporNesnesi *n = nesneBul(ad);
    n->Metin = metin;
    // About the width of an average letter: enough to read the text in the picture.
    const double genislik = Yasla(double(metin.size()) * n->YaziTipi.Boyut * 0.2 + 2);
    n->Genislik = std::max(n->Genislik, std::min(genislik, Sayfa().YaziAlaniGenisligi()));
    return ad;
}

QString TTasarimDuzenleyici::AlanEkle(int bant, const QPointF &konum, const QString &kaynak, const QString &alan)
{
    return MetinEkle(bant, konum, AlanIfadesi(kaynak, alan, BantKaynagi(bant)));
}

void TTasarimDuzenleyici::RaporBilgisiAta(const QString &adi, const QString &aciklama, const QString &birlesim)
{
    degistir(
        [&] {
            m_tasarim.Adi = adi;
            m_tasarim.Aciklama = aciklama;
        },
        birlesim);
}

bool TTasarimDuzenleyici::BantEklenebilir(TBantTuru tur) const
{
    // A band of a single kind is refused when one already exists; a group footer needs more
    // headers than footers on the page.
    int grup = 0, altlik = 0;
    for (const TRaporBandi &b : Sayfa().Bantlar) {
        if (tekBant(tur) && b.Tur == tur)
            return false;
        grup += b.Tur == TBantTuru::GrupBasligi;
        altlik += b.Tur == TBantTuru::GrupAltligi;
    }
    return tur != TBantTuru::GrupAltligi || altlik < grup;
}

int TTasarimDuzenleyici::BantEkle(TBantTuru tur, const QString &kaynak)
{
    if (!BantEklenebilir(tur))
        throw VemoError(tur == TBantTuru::GrupAltligi
                            ? QStringLiteral("Grup altlığı eklemek için önce altlığı olmayan bir grup başlığı ekleyin.")
                            : QStringLiteral("Sayfada zaten bir %1 bandı var.").arg(BantTuruAdi(tur)));
    const QList<TRaporBandi> &bantlar = Sayfa().Bantlar;
    TRaporBandi b;
    b.Tur = tur;
    // Band names are unique over all pages, compared upper-cased.
    QSet<QString> adlar;
    for (const TTasarimSayfasi &s : m_tasarim.Sayfalar)
        for (const TRaporBandi &v : s.Bantlar)
            adlar.insert(v.Adi.toUpper());
    for (int i = 1;; ++i) {
        b.Adi = bantOneki(tur) + QString::number(i);
        if (!adlar.contains(b.Adi.toUpper()))
            break;
    }
    if (tur == TBantTuru::AnaVeri)
        b.VeriKaynagi = kaynak;
    // A new group is the innermost: its footer comes right after the data band, and belongs to the
    // innermost header that has none.
    const int sira = tur == TBantTuru::GrupAltligi ? bantSirasi(TBantTuru::AnaVeri) : bantSirasi(tur);
    // The band goes after the last band whose kind sorts at or before its own. With page header,
    // data and summary, a new group header (order 2) is inserted at index 1.
    int yer = 0;
    for (int i = 0; i < bantlar.size(); ++i)
        if (bantSirasi(bantlar[i].Tur) <= sira)
            yer = i + 1;
    if (tur == TBantTuru::GrupAltligi) {
        const int grupSayisi = int(
            std::count_if(bantlar.begin(), bantlar.end(), [](const TRaporBandi &v) { return v.Tur == TBantTuru::GrupBasligi; }));
        // From the last header upward, the first header without a footer is named as the footer's
        // group.
        for (int i = int(bantlar.size()) - 1; i >= 0 && b.Grup.isEmpty(); --i) {
            if (bantlar[i].Tur != TBantTuru::GrupBasligi)
                continue;
            const bool altligiVar = std::any_of(bantlar.begin(), bantlar.end(),
                                                [&](const TRaporBandi &v) { return altligi(v, bantlar[i], grupSayisi); });
            if (!altligiVar)
                b.Grup = bantlar[i].Adi;
        }
    }
    degistir([&] {
        m_tasarim.Sayfalar[m_sayfa].Bantlar.insert(yer, b);
        m_secili.clear();
        m_seciliBant = yer;
    });
    return yer;
}

void TTasarimDuzenleyici::BantSil()
{
    const TRaporBandi *b = Bant(m_seciliBant);
    if (!b)
        return;
    degistir([&] {
        QList<TRaporBandi> &bantlar = m_tasarim.Sayfalar[m_sayfa].Bantlar;
        const TRaporBandi silinen = bantlar.takeAt(m_seciliBant);
        // A group header takes its footer along: alone it could not print.
        if (silinen.Tur == TBantTuru::GrupBasligi) {
            // The count includes the removed header, so a footer that names no group goes with it
            // when that header was the only one.
            const int grupSayisi = 1 + int(std::count_if(bantlar.begin(), bantlar.end(), [](const TRaporBandi &v) {
                                       return v.Tur == TBantTuru::GrupBasligi;
                                   }));
            bantlar.removeIf([&](const TRaporBandi &v) { return altligi(v, silinen, grupSayisi); });
        }
        m_secili.clear();
        m_seciliBant = -1;
    });
}

void TTasarimDuzenleyici::SayfaYapisiAta(const TTasarimSayfasi &yapi)
{
    // The margins must leave room: left plus right must be under the paper width, and top plus
    // bottom under its height.
    if (yapi.SolKenar + yapi.SagKenar >= yapi.Genislik() || yapi.UstKenar + yapi.AltKenar >= yapi.Yukseklik())
        throw VemoError(QStringLiteral("Kenar boşlukları kağıda sığmıyor."));
    degistir([&] { m_tasarim.Sayfalar[m_sayfa].SayfaYapisiAl(yapi); });
}

void TTasarimDuzenleyici::SayfaEkle()
{
    degistir([&] {
        TTasarimSayfasi s;
        for (int i = 1;; ++i) {
            s.Adi = QStringLiteral("Sayfa%1").arg(i);
            if (std::none_of(m_tasarim.Sayfalar.begin(), m_tasarim.Sayfalar.end(),
                             [&](const TTasarimSayfasi &v) { return ayniAd(v.Adi, s.Adi); }))
                break;
        }
        m_tasarim.Sayfalar.append(s);
        m_sayfa = int(m_tasarim.Sayfalar.size()) - 1;
        m_secili.clear();
        m_seciliBant = -1;
    });
}

void TTasarimDuzenleyici::SayfaSil()
{
    // A design always keeps at least one page.
    if (m_tasarim.Sayfalar.size() < 2)
        throw VemoError(QStringLiteral("Tasarımın tek sayfası silinemez."));
    degistir([&] {
        m_tasarim.Sayfalar.removeAt(m_sayfa);
        // Deleting the last page shows the one before it.
        m_sayfa = std::min(m_sayfa, int(m_tasarim.Sayfalar.size()) - 1);
        m_secili.clear();
        m_seciliBant = -1;
    });
}

// --- clipboard ---

QByteArray TTasarimDuzenleyici::Kopyala() const
{
    // The copy is a one-page design written as XML, so Yapistir reads it back with the design
    // reader; the band's kind plays no part there.
    if (m_secili.isEmpty())
        return {};
    // One band named after the band of the first object: pasted back there, the copies step aside.
    TRaporBandi bant;
    bant.Tur = TBantTuru::RaporOzeti;
    bant.Adi = Sayfa().Bantlar.value(NesneninBandi(m_secili.first())).Adi;
    // Objects are gathered in page order, not in the order they were selected.
    for (const TRaporBandi &b : Sayfa().Bantlar)
        for (const TRaporNesnesi &n : b.Nesneler)
            if (m_secili.contains(n.Adi))
                bant.Nesneler.append(n);
    TRaporTasarimi pano;
    pano.Adi = kPanoSayfasi;
    TTasarimSayfasi s;
    s.Adi = kPanoSayfasi;
    s.Bantlar.append(bant);
    pano.Sayfalar.append(s);
    return pano.XmlYaz();
}

void TTasarimDuzenleyici::Yapistir(const QByteArray &veri)
{
    // Data holding no page or no band is ignored.
    const TRaporTasarimi pano = TRaporTasarimi::XmldenOku(veri);
    if (pano.Sayfalar.isEmpty() || pano.Sayfalar.first().Bantlar.isEmpty())
        return;
    const TRaporBandi &kaynak = pano.Sayfalar.first().Bantlar.first();
    // The target is the selected band; failing that, the last band whose name matches the copy's
    // band; failing that, band 0.
    int hedef = m_seciliBant;
    if (!Bant(hedef)) {
        const QList<TRaporBandi> &bantlar = Sayfa().Bantlar;
        hedef = 0;
        for (int i = 0; i < bantlar.size(); ++i)
            if (ayniAd(bantlar[i].Adi, kaynak.Adi))
                hedef = i;
    }
    if (!Bant(hedef))
        throw VemoError(QStringLiteral("Yapıştırmak için önce bir bant ekleyin."));
    // Pasted back into the band they came from, the copies shift by 4 * Adim both ways so they do
    // not cover the originals.
    const double kayma = ayniAd(Bant(hedef)->Adi, kaynak.Adi) ? 4 * Adim : 0;
    degistir([&] {
        m_secili.clear();
        // Taken by value, so renaming and shifting leave the clipboard data untouched.
        for (TRaporNesnesi n : kaynak.Nesneler) {
            // Names are checked against the design as it grows inside this loop, so each copy sees
            // the names given to the ones before it.
            if (m_tasarim.NesneBul(n.Adi)) {
                // The copy is named after its kind, as a new object of it would be.
                n.Adi = yeniAd(nesneOneki(n.Tur));
            }
            n.X += kayma;
            n.Y += kayma;
            m_tasarim.Sayfalar[m_sayfa].Bantlar[hedef].Nesneler.append(n);
            m_secili.append(n.Adi);
        }
        m_seciliBant = hedef;
    });
}

QString TTasarimDuzenleyici::BantTuruAdi(TBantTuru tur)
{
    // Display names, used among other places in the error BantEkle raises for a duplicate band.
    switch (tur) {
    case TBantTuru::RaporBasligi: return QStringLiteral("Rapor Başlığı");
    case TBantTuru::SayfaBasligi: return QStringLiteral("Sayfa Başlığı");
    case TBantTuru::GrupBasligi: return QStringLiteral("Grup Başlığı");
    case TBantTuru::AnaVeri: return QStringLiteral("Ana Veri");
    case TBantTuru::GrupAltligi: return QStringLiteral("Grup Altlığı");
    case TBantTuru::SayfaAltligi: return QStringLiteral("Sayfa Altlığı");
    case TBantTuru::RaporOzeti: return QStringLiteral("Rapor Özeti");
    }
    return {};
}

QString TTasarimDuzenleyici::NesneTuruAdi(TNesneTuru tur)
{
    switch (tur) {
    case TNesneTuru::Metin: return QStringLiteral("Metin");
    case TNesneTuru::Cizgi: return QStringLiteral("Çizgi");
    case TNesneTuru::Dikdortgen: return QStringLiteral("Dikdörtgen");
    case TNesneTuru::Resim: return QStringLiteral("Resim");
    case TNesneTuru::OnayKutusu: return QStringLiteral("Onay Kutusu");
    }
    return {};
}
