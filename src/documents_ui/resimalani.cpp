/*
 * Draws a framed picture area, either fitted or at natural size, and emits a signal on a left
 * double-click.
 */
#include "resimalani.h"

#include <QMouseEvent>
#include <QPainter>

TResimAlani::TResimAlani(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(120, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TResimAlani::SetImage(const QImage &image)
{
    m_image = image;
    update();
}

void TResimAlani::SetStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void TResimAlani::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_image.isNull())
        return;
    // A 2-pixel margin keeps the picture inside the 1-pixel frame. Fitting scales to this area and
    // keeps the aspect ratio, enlarging small pictures too. For example, a 400×200 image in a
    // 202×202 widget becomes 198×99, centred.
    const QRect area = rect().adjusted(2, 2, -2, -2);
    QSize size = m_image.size();
    if (m_stretch)
        size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    // Clipping matters when not fitting: a larger picture is centred and whatever overflows is cut
    // off at the margin.
    p.setClipRect(area);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_image);
}

void TResimAlani::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}
