/*
 * The band above a grid that shows its grouping as a row of chips, one per group column, in level
 * order. When nothing is grouped it shows a hint instead. Dropping a header column or a chip on
 * the band emits `groupRequested` with the field name and a level. A click on a chip asks for its
 * sort to be toggled, and the context menu asks for ungrouping. The band only emits these
 * requests. The model pointer may be null: `ChipRects`, painting and the menu check for it, and
 * the mouse handlers need a chip index, which only exists when there is a model.
 */
#include "gridgroupband.h"
#include "gridheader.h"
#include "gridmodel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionButton>

namespace {
// Band margin, the space on each side of a chip's text, and the gap between chips, in pixels.
constexpr int kMargin = 6;
constexpr int kChipPadding = 8;
constexpr int kChipGap = 10;
} // namespace

TGridGroupBand::TGridGroupBand(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
}

QString TGridGroupBand::HintText()
{
    return QStringLiteral("Gruplamak istediğiniz sütunu buraya sürükleyin");
}

QSize TGridGroupBand::sizeHint() const
{
    const int h = fontMetrics().height();
    // A chip is one text line plus 8 pixels tall; the margins above and below make the band's
    // height, and the hint sets its width.
    return QSize(fontMetrics().horizontalAdvance(HintText()) + 2 * kMargin, h + 2 * kMargin + 8);
}

QString TGridGroupBand::chipText(int column) const
{
    const TGridColumn &c = m_model->Column(column);
    return c.Caption.isEmpty() ? c.FieldName : c.Caption;
}

QList<QRect> TGridGroupBand::ChipRects() const
{
    QList<QRect> out;
    if (!m_model)
        return out;
    const int h = fontMetrics().height() + 8;
    const int arrow = fontMetrics().height();
    int x = kMargin;
    for (int column : m_model->GroupColumns()) {
        // The room for the sort arrow is as wide as the font is high. With text 60 px wide and a
        // font 16 px high, a chip is 92 px wide and the next one starts 102 px further on.
        const int w = fontMetrics().horizontalAdvance(chipText(column)) + 2 * kChipPadding + arrow;
        out.append(QRect(x, (height() - h) / 2, w, h));
        x += w + kChipGap;
    }
    return out;
}

int TGridGroupBand::chipAt(const QPoint &p) const
{
    const QList<QRect> rects = ChipRects();
    // Chip index i stands for `GroupColumns()[i]`, because both come from the same list in the
    // same order.
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(p))
            return i;
    return -1;
}

void TGridGroupBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QList<int> groups = m_model ? m_model->GroupColumns() : QList<int>();
    if (groups.isEmpty()) {
        // A hint, set apart by its slant: the band's own text colour keeps it readable in every theme.
        QFont f = font();
        f.setItalic(true);
        p.setFont(f);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect().adjusted(kMargin, 0, -kMargin, 0), Qt::AlignVCenter | Qt::AlignLeft, HintText());
        return;
    }
    const QList<QRect> rects = ChipRects();
    for (int i = 0; i < rects.size(); ++i) {
        const TGridColumn &c = m_model->Column(groups[i]);
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = rects[i];
        opt.state |= QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
        const QRect textRect = rects[i].adjusted(kChipPadding, 0, -kChipPadding - fontMetrics().height(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, chipText(groups[i]));
        QStyleOption arrow;
        arrow.initFrom(this);
        const int a = fontMetrics().height() / 2;
        arrow.rect = QRect(textRect.right() + 4, rects[i].center().y() - a / 2, a, a);
        // A descending sort draws an up arrow; anything else draws a down arrow.
        style()->drawPrimitive(c.SortOrder == TGridSortOrder::Desc ? QStyle::PE_IndicatorArrowUp
                                                                   : QStyle::PE_IndicatorArrowDown,
                               &arrow, &p, this);
        // A line joins each chip to the next one, showing one level nested in the one before it.
        if (i + 1 < rects.size()) {
            p.setPen(palette().color(QPalette::Dark));
            const int y = rects[i].bottom() - 2;
            p.drawLine(rects[i].right(), y, rects[i + 1].left(), y);
        }
    }
}

void TGridGroupBand::mousePressEvent(QMouseEvent *e)
{
    // Only a left press selects a chip; any other button sets -1, so it can neither drag nor
    // click.
    m_pressedChip = e->button() == Qt::LeftButton ? chipAt(e->position().toPoint()) : -1;
    m_pressPos = e->position().toPoint();
}

void TGridGroupBand::mouseMoveEvent(QMouseEvent *e)
{
    // Until the mouse moves the platform's drag distance, the press stays a possible click,
    // handled on release.
    if (m_pressedChip < 0 || (e->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    const int column = m_model->GroupColumns().value(m_pressedChip, -1);
    // Reset before the drag, so one press starts at most one drag, and the release that follows
    // emits no sort toggle.
    m_pressedChip = -1;
    if (column < 0)
        return;
    auto *mime = new QMimeData;
    // The payload is the field name in UTF-8, the same form the header's drags carry, so
    // `dropEvent` reads both alike.
    mime->setData(TGridHeader::GroupMimeType, m_model->Column(column).FieldName.toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void TGridGroupBand::mouseReleaseEvent(QMouseEvent *e)
{
    // A click counts only when the button is released over the chip it was pressed on.
    if (m_pressedChip >= 0 && chipAt(e->position().toPoint()) == m_pressedChip) {
        const int column = m_model->GroupColumns().value(m_pressedChip, -1);
        if (column >= 0)
            Q_EMIT sortToggleRequested(column);
    }
    m_pressedChip = -1;
}

void TGridGroupBand::contextMenuEvent(QContextMenuEvent *e)
{
    const int chip = chipAt(e->pos());
    QMenu menu(this);
    if (chip >= 0) {
        const int column = m_model->GroupColumns().value(chip, -1);
        // The column is captured when the menu is built, so the action ungroups the chip that was
        // under the pointer.
        menu.addAction(QStringLiteral("Gruplamayı Kaldır"), this, [this, column] { Q_EMIT ungroupRequested(column); });
    }
    QAction *all = menu.addAction(QStringLiteral("Tüm Gruplamayı Kaldır"), this, [this] { Q_EMIT ungroupAllRequested(); });
    all->setEnabled(m_model && !m_model->GroupColumns().isEmpty());
    menu.exec(e->globalPos());
}

void TGridGroupBand::dragEnterEvent(QDragEnterEvent *e)
{
    // Only the grid's two drag formats are accepted, so `dropEvent` only ever sees one of them.
    if (e->mimeData()->hasFormat(TGridHeader::ColumnMimeType) || e->mimeData()->hasFormat(TGridHeader::GroupMimeType))
        e->acceptProposedAction();
}

void TGridGroupBand::dragMoveEvent(QDragMoveEvent *e)
{
    e->acceptProposedAction();
}

void TGridGroupBand::dropEvent(QDropEvent *e)
{
    // When both formats are present, the header column's field is taken.
    const QByteArray field = e->mimeData()->hasFormat(TGridHeader::ColumnMimeType)
                                 ? e->mimeData()->data(TGridHeader::ColumnMimeType)
                                 : e->mimeData()->data(TGridHeader::GroupMimeType);
    // The level is the number of chips left of the drop point.
    int level = 0;
    for (const QRect &r : ChipRects())
        if (r.center().x() < e->position().x())
            ++level;
    e->acceptProposedAction();
    Q_EMIT groupRequested(QString::fromUtf8(field), level);
}
