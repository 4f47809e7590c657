/*
 * Row height is the larger of the style's hint and the font height, plus 6 pixels.
 */
#include "griditemdelegate.h"

QSize TGridItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), option.fontMetrics.height()) + 6);
    return s;
}
