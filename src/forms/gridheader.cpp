/*
 * Horizontal header for the grid model that draws each column's sort arrow from the model's sort
 * order, turns section clicks into sortRequested with the modifiers held at press time, and starts
 * a column drag when the pressed mouse leaves the header upwards. mousePressEvent records the
 * pressed section, position and modifiers, and mouseMoveEvent uses them to call startColumnDrag.
 * That method ends the header's own section move and sets m_ignoreClick so that the release does
 * not sort. Drops carrying the group MIME type become ungroupRequested; every other drag is left
 * to QHeaderView.
 */
#include "gridheader.h"
#include "gridmodel.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionHeader>

const char *TGridHeader::ColumnMimeType = "application/x-vemo-gridcolumn";
const char *TGridHeader::GroupMimeType = "application/x-vemo-groupcolumn";

TGridHeader::TGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setAcceptDrops(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The click is reported on release, so the modifiers come from m_pressModifiers as they were
    // at press; m_ignoreClick suppresses the click produced by the release startColumnDrag sends.
    connect(this, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (!m_ignoreClick)
            Q_EMIT sortRequested(logical, m_pressModifiers);
    });
}

void TGridHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->sortIndicator = QStyleOptionHeader::None;
    // Sections beyond the model's columns, or any section before SetGridModel, keep no sort arrow.
    if (!m_model || logicalIndex < 0 || logicalIndex >= m_model->Columns().size())
        return;
    // Qt draws ascending as "down".
    switch (m_model->Column(logicalIndex).SortOrder) {
    case TGridSortOrder::Asc: option->sortIndicator = QStyleOptionHeader::SortDown; break;
    case TGridSortOrder::Desc: option->sortIndicator = QStyleOptionHeader::SortUp; break;
    default: break;
    }
}

void TGridHeader::mousePressEvent(QMouseEvent *e)
{
    m_pressModifiers = e->modifiers();
    m_pressPos = e->position().toPoint();
    // logicalIndexAt gives -1 for a press outside every section, which keeps mouseMoveEvent from
    // starting a drag.
    m_pressSection = logicalIndexAt(m_pressPos);
    m_ignoreClick = false;
    QHeaderView::mousePressEvent(e);
}

void TGridHeader::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    // Leaving the header upwards means the column goes to the group band.
    if ((e->buttons() & Qt::LeftButton) && m_pressSection >= 0 && p.y() < -QApplication::startDragDistance()) {
        startColumnDrag();
        return;
    }
    QHeaderView::mouseMoveEvent(e);
}

void TGridHeader::mouseReleaseEvent(QMouseEvent *e)
{
    // The base handler runs first, so sectionClicked is emitted while m_ignoreClick still holds
    // its value; both fields are then reset for the next press.
    QHeaderView::mouseReleaseEvent(e);
    m_pressSection = -1;
    m_ignoreClick = false;
}

void TGridHeader::startColumnDrag()
{
    const int section = m_pressSection;
    if (!m_model || section < 0 || section >= m_model->Columns().size())
        return;
    // End the header's own move at the starting point so that nothing moves and no sort runs.
    m_ignoreClick = true;
    // A release at the press point with no buttons held, so the section being moved returns to
    // where it started.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(m_pressPos), mapToGlobal(QPointF(m_pressPos)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QHeaderView::mouseReleaseEvent(&release);
    m_pressSection = -1;
    auto *mime = new QMimeData;
    // The payload is the column's field name as UTF-8, not its section index.
    mime->setData(ColumnMimeType, m_model->Column(section).FieldName.toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec returns only after the drop or cancel, so m_ignoreClick stays set for the whole drag.
    drag->exec(Qt::MoveAction);
    m_ignoreClick = false;
}

void TGridHeader::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasFormat(GroupMimeType))
        e->acceptProposedAction();
    else
        QHeaderView::dragEnterEvent(e);
}

void TGridHeader::dragMoveEvent(QDragMoveEvent *e)
{
    if (e->mimeData()->hasFormat(GroupMimeType))
        e->acceptProposedAction();
    else
        QHeaderView::dragMoveEvent(e);
}

void TGridHeader::dropEvent(QDropEvent *e)
{
    if (!e->mimeData()->hasFormat(GroupMimeType)) {
        QHeaderView::dropEvent(e);
        return;
    }
    e->acceptProposedAction();
    // The header changes nothing itself; whoever handles ungroupRequested removes the grouping by
    // field name.
    Q_EMIT ungroupRequested(QString::fromUtf8(e->mimeData()->data(GroupMimeType)));
}
