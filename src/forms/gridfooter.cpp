/*
 * Paints the grid's summary line. Each non-empty `FooterText` goes under its column's header
 * section. `Hucreler` works out the cell rectangles from the header's current section positions,
 * so moved, resized or scrolled sections carry their footer text with them. `paintEvent` draws
 * those cells.
 */
#include "gridfooter.h"
#include "gridmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include <algorithm>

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

QList<TGridFooter::Hucre> TGridFooter::Hucreler() const
{
    const QHeaderView *header = m_view->header();
    // Turns a header viewport x into a footer x: the viewport's left inside the view, plus the
    // view's left, minus the footer's left. The sum holds when the view and the footer share the
    // same parent widget.
    const int offset = m_view->viewport()->geometry().left() + m_view->geometry().left() - geometry().left();
    auto left = [&](int column) { return offset + header->sectionViewportPosition(column); };
    auto right = [&](int column) { return left(column) + header->sectionSize(column); };
    // Columns left to right as shown; a text may run on over the empty cells that follow it, so a
    // row count under a narrow first column still reads whole.
    QList<int> columns = m_model->ShownColumns();
    // `ShownColumns` comes in model order; sorting by `visualIndex` follows sections the user
    // dragged to a new place.
    std::sort(columns.begin(), columns.end(),
              [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
    QList<Hucre> cells;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int column = columns[i];
        const QString text = m_model->FooterText(column);
        if (text.isEmpty())
            continue;
        const int needed = fontMetrics().horizontalAdvance(text) + 12;
        int end = right(column);
        // A cell grows over the empty columns that follow it until it is wide enough, stopping at
        // the next column that has text. For example, a 40 px column whose text needs 90 px,
        // followed by two empty 60 px columns, ends after the first of them at 100 px.
        for (qsizetype j = i + 1; j < columns.size() && end - left(column) < needed; ++j) {
            if (!m_model->FooterText(columns[j]).isEmpty())
                break;
            end = right(columns[j]);
        }
        // Two pixels are left above and below, so the frame sits inside the line.
        cells.append({column, QRect(left(column), 2, end - left(column), height() - 4), text});
    }
    return cells;
}

void TGridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    for (const Hucre &c : Hucreler()) {
        p.setPen(palette().color(QPalette::Mid));
        // The frame is trimmed so that the frames of neighbouring cells do not touch.
        p.drawRect(c.rect.adjusted(1, 0, -2, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        const Qt::Alignment align = m_model->Column(c.column).EffectiveAlignment(m_model->FieldType(c.column));
        const QRect textRect = c.rect.adjusted(4, 0, -5, 0);
        // Only the column's horizontal alignment is kept; the text is always centred vertically
        // and elided at the right if it still does not fit.
        p.drawText(textRect, int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   fontMetrics().elidedText(c.text, Qt::ElideRight, textRect.width()));
    }
}
