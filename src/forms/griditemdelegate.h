#pragma once
#include <QStyledItemDelegate>

// Cells of the data grid: the style's own drawing with a little air above and below the text, so
// that the dots of İ, Ö and Ü do not touch the row line.
class TGridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
