#pragma once
#include <QTreeView>

class TGridModel;

// The rows of the data grid. Group rows are drawn across the whole width, with their expand
// button; data rows get light cell lines.
class TGridTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit TGridTreeView(QWidget *parent = nullptr);
    void SetGridModel(TGridModel *model);
    int FirstShownColumn() const;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void drawGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    TGridModel *m_model = nullptr;
};
