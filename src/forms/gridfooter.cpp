#include "gridfooter.h"
#include "gridmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

TGridFooter::TGridFooter(TGridModel *model, QTreeView *view, QWidget *parent)
    : QWidget(parent), m_model(model), m_view(view)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QSize TGridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 10);
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QHeaderView *header = m_view->header();
    const int offset = m_view->viewport()->geometry().left() + m_view->geometry().left() - geometry().left();
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    for (int column : m_model->ShownColumns()) {
        const QString text = m_model->FooterText(column);
        if (text.isEmpty())
            continue;
        const QRect cell(offset + header->sectionViewportPosition(column), 2, header->sectionSize(column), height() - 4);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(1, 0, -2, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        const Qt::Alignment align = m_model->Column(column).EffectiveAlignment(m_model->FieldType(column));
        const QRect textRect = cell.adjusted(4, 0, -5, 0);
        p.drawText(textRect, int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}
