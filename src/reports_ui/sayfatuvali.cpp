/*
 * Paints one laid-out page at a zoom. The widget sizes itself to the paper plus Kenar pixels on
 * each side and fills the rest grey. It draws a shadow, the white sheet, the page's content scaled
 * by pixels per millimetre, and the marked area on top. Setting a page or a zoom resizes and
 * repaints, and a new page clears the mark.
 */
#include "sayfatuvali.h"

#include "reports/sayfacizici.h"

#include <QPaintEvent>
#include <QPainter>

TSayfaTuvali::TSayfaTuvali(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Dark);
}

void TSayfaTuvali::SayfaAta(const TSayfa *sayfa)
{
    m_sayfa = sayfa;
    m_isaret = {};
    resize(sizeHint());
    update();
}

void TSayfaTuvali::YakinlikAta(double yakinlik)
{
    m_yakinlik = yakinlik;
    resize(sizeHint());
    update();
}

void TSayfaTuvali::IsaretAta(const QRectF &alanMm)
{
    m_isaret = alanMm;
    update();
}

double TSayfaTuvali::MmBasinaNokta() const { return logicalDpiX() / 25.4 * m_yakinlik; }

QSize TSayfaTuvali::KagitBoyutu(double yakinlik) const
{
    if (!m_sayfa)
        return {};
    const double k = logicalDpiX() / 25.4 * yakinlik;
    // ceil keeps the last partial pixel. At 96 dpi and zoom 1, 210 mm gives 210 × 3.78 ≈ 793.7, so
    // 794 pixels.
    return QSize(int(std::ceil(m_sayfa->Genislik * k)), int(std::ceil(m_sayfa->Yukseklik * k)));
}

QSize TSayfaTuvali::sizeHint() const { return KagitBoyutu(m_yakinlik) + QSize(2 * Kenar, 2 * Kenar); }

void TSayfaTuvali::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().color(QPalette::Dark));
    if (!m_sayfa)
        return;
    const QRect kagit(QPoint(Kenar, Kenar), KagitBoyutu(m_yakinlik));
    p.fillRect(kagit.translated(3, 3), QColor(0, 0, 0, 90));
    p.fillRect(kagit, Qt::white);
    p.save();
    p.translate(kagit.topLeft());
    // The clip keeps content that runs past the paper off the grey border and the shadow.
    p.setClipRect(QRect(QPoint(), kagit.size()));
    const double k = MmBasinaNokta();
    TSayfaCizici::Ciz(p, *m_sayfa, k);
    if (!m_isaret.isEmpty()) {
        const QRectF r(m_isaret.x() * k, m_isaret.y() * k, m_isaret.width() * k, m_isaret.height() * k);
        p.fillRect(r, QColor(255, 200, 0, 110));
        p.setPen(QPen(QColor(230, 120, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    p.restore();
}
