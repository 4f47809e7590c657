/*
 * Turns a laid-out page into painter calls. Ciz walks the primitives in drawing order, so later
 * ones paint over earlier ones, and scales their millimetre geometry by k dots per millimetre. A
 * small Durum remembers the last font and pen so that settings repeated from cell to cell are
 * skipped. Text cells go through metinCiz, which fills the cell, writes its pre-broken lines in
 * the rectangles SatirAlani gives, then draws the frame over them. SayfaDuzeni gives the paper
 * layout a PDF writer or printer needs.
 */
#include "sayfacizici.h"

#include "metinolcer.h"

#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>

namespace {

// Maps the horizontal alignment to a Qt flag; any value other than Orta and Sag falls to
// AlignLeft.
Qt::Alignment yatayHiza(TYatayHiza h)
{
    switch (h) {
    case TYatayHiza::Orta: return Qt::AlignHCenter;
    case TYatayHiza::Sag: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Pen width is the millimetre thickness times k, so a 0.2 mm line at k = 10 is 2 dots wide. Square
// caps reach past each end by half the width, so frame sides drawn one by one meet at the corners.
QPen kalem(const QColor &renk, double kalinlikMm, double k)
{
    QPen pen(renk);
    pen.setWidthF(kalinlikMm * k);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// Scales every coordinate alike: with k = 4, a 10 x 5 mm area at (20, 30) becomes 40 x 20 dots at
// (80, 120).
QRectF nokta(const QRectF &mm, double k) { return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k); }

// The font and pen last set: a page sets the same few again and again, and each change costs the PDF
// writer a state change.
struct Durum
{
    QPainter &p;
    double k;
    // Factor applied to point sizes before a font reaches the painter, computed once in Ciz.
    double fontOlcegi;
    TYaziTipi yaziTipi;
    // False until the first font is set, so the first call can never be skipped by comparing with
    // the default yaziTipi.
    bool fontVar = false;
    // The pen last handed to the painter; it starts as the painter's own pen.
    QPen kalem;

    void font(const TYaziTipi &y)
    {
        if (fontVar && y == yaziTipi)
            return;
        yaziTipi = y;
        fontVar = true;
        // The cache keeps the unscaled font for comparison, while the painter gets a copy with the
        // size scaled.
        TYaziTipi olcekli = y;
        olcekli.Boyut *= fontOlcegi;
        p.setFont(TMetinOlcer::Font(olcekli));
    }
    void pen(const QPen &yeni)
    {
        // Also compares the painter's current pen, so a cached pen that no longer matches the
        // painter is set again.
        if (yeni == kalem && p.pen() == kalem)
            return;
        kalem = yeni;
        p.setPen(yeni);
    }
};

// A text cell: its fill, its lines, the sides of its frame over them.
void metinCiz(Durum &d, const TSayfaOgesi &o)
{
    QPainter &p = d.p;
    const double k = d.k;
    const QRectF alan = nokta(o.Alan, k);
    // An invalid colour means the cell has no fill.
    if (o.Dolgu.isValid())
        p.fillRect(alan, o.Dolgu);
    if (!o.Satirlar.isEmpty()) {
        // Font and pen are set only when there are lines to write, so empty cells cost no state
        // change.
        d.font(o.YaziTipi);
        d.pen(QPen(o.Renk));
        // Each line is single, unclipped and vertically centred in its own line rectangle; only
        // the horizontal alignment varies.
        const int hiza = int(yatayHiza(o.Yatay) | Qt::AlignVCenter) | Qt::TextDontClip | Qt::TextSingleLine;
        for (int i = 0; i < o.Satirlar.size(); ++i)
            p.drawText(nokta(o.SatirAlani(i), k), hiza, o.Satirlar[i]);
    }
    // Drawn after the text, so the frame lies on top of the fill and the text.
    if (o.Kenarlar == KenarYok || o.Kalinlik <= 0)
        return;
    d.pen(kalem(o.CizgiRengi, o.Kalinlik, k));
    // All four sides become one rectangle; the brush is cleared first so drawRect only outlines.
    if (o.Kenarlar == KenarHepsi) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(alan);
        return;
    }
    // Otherwise each set side bit draws its own line along that edge.
    if (o.Kenarlar & KenarSol)
        p.drawLine(alan.topLeft(), alan.bottomLeft());
    if (o.Kenarlar & KenarUst)
        p.drawLine(alan.topLeft(), alan.topRight());
    if (o.Kenarlar & KenarSag)
        p.drawLine(alan.topRight(), alan.bottomRight());
    if (o.Kenarlar & KenarAlt)
        p.drawLine(alan.bottomLeft(), alan.bottomRight());
}

} // namespace

void TSayfaCizici::Ciz(QPainter &p, const TSayfa &sayfa, double k)
{
    // Points of the fonts are taken at the device's resolution; at another zoom they are scaled alike.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    // Example: at k = 96 / 25.4 on a 96 dpi device the factor is 1; doubling k doubles the point
    // sizes, just as it doubles the geometry.
    const double fontOlcegi = k * 25.4 / dpi;
    // All render hints and state changes stay between save and restore, so the caller's painter is
    // handed back as it came.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The cache starts with no font and with the painter's current pen.
    Durum d{p, k, fontOlcegi, {}, false, p.pen()};
    for (const TSayfaOgesi &o : sayfa.Ogeler) {
        switch (o.Tur) {
        case TOgeTuru::Metin: metinCiz(d, o); break;
        case TOgeTuru::Cizgi:
            // A line with zero or negative thickness is not drawn at all.
            if (o.Kalinlik > 0) {
                d.pen(kalem(o.CizgiRengi, o.Kalinlik, k));
                p.drawLine(QLineF(o.Cizgi.p1() * k, o.Cizgi.p2() * k));
            }
            break;
        case TOgeTuru::Dikdortgen:
            // Zero thickness gives NoPen, so only the fill shows. The brush is reset afterwards so
            // that later outlines are not filled.
            d.pen(o.Kalinlik > 0 ? kalem(o.CizgiRengi, o.Kalinlik, k) : QPen(Qt::NoPen));
            p.setBrush(o.Dolgu.isValid() ? QBrush(o.Dolgu) : QBrush(Qt::NoBrush));
            p.drawRect(nokta(o.Alan, k));
            p.setBrush(Qt::NoBrush);
            break;
        // The image is stretched to the area.
        case TOgeTuru::Resim: p.drawImage(nokta(o.Alan, k), o.Resim); break;
        case TOgeTuru::OnayKutusu: {
            const QRectF kutu = nokta(o.Alan, k);
            // The box outline is never thinner than 0.1 mm, even when the thickness is zero.
            d.pen(kalem(o.CizgiRengi, std::max(o.Kalinlik, 0.1), k));
            p.setBrush(Qt::NoBrush);
            p.drawRect(kutu);
            if (o.Isaretli) {
                const double w = kutu.width(), h = kutu.height();
                // The tick is three points placed at fractions of the box's width and height, so
                // it scales with the box.
                const QPointF tik[] = {kutu.topLeft() + QPointF(w * 0.2, h * 0.5), kutu.topLeft() + QPointF(w * 0.42, h * 0.75),
                                       kutu.topLeft() + QPointF(w * 0.8, h * 0.25)};
                p.drawPolyline(tik, 3);
            }
            break;
        }
        }
    }
    p.restore();
}

QPageLayout TSayfaCizici::SayfaDuzeni(const TSayfa &s)
{
    // Qt takes a paper upright and turns it by the orientation.
    const QPageSize boyut(QSizeF(std::min(s.Genislik, s.Yukseklik), std::max(s.Genislik, s.Yukseklik)), QPageSize::Millimeter);
    // Example: a 297 x 210 mm page gives a 210 x 297 paper turned to landscape; a square page
    // stays portrait.
    return QPageLayout(boyut, s.Genislik > s.Yukseklik ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}
