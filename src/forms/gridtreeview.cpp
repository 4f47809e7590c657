/*
 * A QTreeView that paints the rows of a TGridModel. Data rows get the normal tree painting, then a
 * line along their bottom and one at the right edge of every visible column. Group rows are
 * painted entirely by hand as one band: it starts at the first shown column and runs across the
 * whole width, with the branch indicator, the bold group text and a focus frame of their own.
 * SetGridModel must be used instead of plain setModel, because drawRow tells group rows apart only
 * through the kept TGridModel pointer; without it every row is drawn as a data row.
 */
#include "gridtreeview.h"
#include "gorunum.h"
#include "griditemdelegate.h"
#include "gridmodel.h"

#include <QHeaderView>
#include <QPainter>

TGridTreeView::TGridTreeView(QWidget *parent) : QTreeView(parent)
{
    // Lets the view take every row's height from one row, which keeps scrolling through many rows
    // cheap.
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setRootIsDecorated(false);
    // drawGroupRow multiplies this by the row's depth to size the branch area it draws itself.
    setIndentation(16);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new TGridItemDelegate(this));
}

void TGridTreeView::SetGridModel(TGridModel *model)
{
    // Kept next to setModel so that drawRow can ask the model which rows are group rows.
    m_model = model;
    setModel(model);
}

// Walks the header in visual order and returns the logical index of the leftmost section that is
// not hidden; -1 when there are no sections or all are hidden.
int TGridTreeView::FirstShownColumn() const
{
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (!header()->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

void TGridTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Group rows skip the base painting entirely; the band replaces all their cells.
    if (m_model && m_model->IsGroupRow(index)) {
        drawGroupRow(painter, option, index);
        return;
    }
    QTreeView::drawRow(painter, option, index);
    // Saved and restored so that the grid-line pen does not carry over to later painting.
    painter->save();
    painter->setPen(palette().color(QPalette::Midlight));
    const QRect r = option.rect;
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (header()->isSectionHidden(logical))
            continue;
        // sectionViewportPosition already includes the horizontal scroll; the -1 keeps the line
        // inside the section. A section at 100 that is 80 wide gets its line at x = 179.
        const int x = header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 1;
        painter->drawLine(x, r.top(), x, r.bottom());
    }
    painter->restore();
}

void TGridTreeView::drawGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int first = FirstShownColumn();
    // With no shown column, the band starts where the content starts, shifted by the scroll.
    const int x0 = first >= 0 ? header()->sectionViewportPosition(first) : -horizontalOffset();
    // The wider of header length and viewport, so the band reaches the right edge even when the
    // columns end short of it.
    const QRect row(x0, option.rect.top(), std::max(header()->length(), viewport()->width()), option.rect.height());
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    painter->save();
    painter->fillRect(row, selected ? palette().color(QPalette::Highlight) : gorunum::GrupSatiriZemini(palette()));
    // Counts the ancestors: a top-level group has depth 0 and a 16 px branch area, a group one
    // level down has 32 px.
    int depth = 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        ++depth;
    const int indent = (depth + 1) * indentation();
    drawBranches(painter, QRect(x0, row.top(), indent, row.height()), index);
    QFont f = font();
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text(x0 + indent + 4, row.top(), viewport()->width() - indent - 8 + horizontalOffset(), row.height());
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_model->GroupText(index));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    // Row and parent are compared rather than the whole index, because the current index may sit
    // in any column of this row.
    if (currentIndex().isValid() && currentIndex().row() == index.row() && currentIndex().parent() == index.parent()
        && hasFocus()) {
        QStyleOptionFocusRect fo;
        fo.initFrom(this);
        fo.rect = row.adjusted(0, 0, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, painter, this);
    }
    painter->restore();
}
