#include "sayfacizici.h"

#include "metinolcer.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

Qt::Alignment yatayHiza(TYatayHiza h)
{
    switch (h) {
    case TYatayHiza::Orta: return Qt::AlignHCenter;
    case TYatayHiza::Sag: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

QPen kalem(const QColor &renk, double kalinlikMm, double k)
{
    QPen pen(renk);
    pen.setWidthF(kalinlikMm * k);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

} // namespace

void TSayfaCizici::Ciz(QPainter &p, const TSayfa &sayfa, double k)
{
    const auto r = [k](const QRectF &mm) { return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k); };
    // Points of the fonts are taken at the device's resolution; at another zoom they are scaled alike.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    const double fontOlcegi = k * 25.4 / dpi;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const TSayfaOgesi &o : sayfa.Ogeler) {
        switch (o.Tur) {
        case TOgeTuru::Metin: {
            TYaziTipi y = o.YaziTipi;
            y.Boyut *= fontOlcegi;
            p.setFont(TMetinOlcer::Font(y));
            p.setPen(o.Renk);
            const Qt::Alignment h = yatayHiza(o.Yatay) | Qt::AlignVCenter;
            for (int i = 0; i < o.Satirlar.size(); ++i)
                p.drawText(r(o.SatirAlani(i)), int(h) | Qt::TextDontClip | Qt::TextSingleLine, o.Satirlar[i]);
            break;
        }
        case TOgeTuru::Cizgi:
            if (o.Kalinlik > 0) {
                p.setPen(kalem(o.CizgiRengi, o.Kalinlik, k));
                p.drawLine(QLineF(o.Cizgi.p1() * k, o.Cizgi.p2() * k));
            }
            break;
        case TOgeTuru::Dikdortgen:
            p.setPen(o.Kalinlik > 0 ? kalem(o.CizgiRengi, o.Kalinlik, k) : QPen(Qt::NoPen));
            p.setBrush(o.Dolgu.isValid() ? QBrush(o.Dolgu) : QBrush(Qt::NoBrush));
            p.drawRect(r(o.Alan));
            p.setBrush(Qt::NoBrush);
            break;
        case TOgeTuru::Resim:
            p.drawImage(r(o.Alan), o.Resim);
            break;
        case TOgeTuru::OnayKutusu: {
            const QRectF kutu = r(o.Alan);
            p.setPen(kalem(o.CizgiRengi, std::max(o.Kalinlik, 0.1), k));
            p.setBrush(Qt::NoBrush);
            p.drawRect(kutu);
            if (o.Isaretli) {
                const double w = kutu.width(), h = kutu.height();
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
