#pragma once
#include <QHeaderView>

class TGridModel;

// Column headers of the data grid: shows the sort arrow of every sorted column, reports clicks
// with the keys held (Shift adds a column to the sort, Ctrl removes it) and lets a header be
// dragged up onto the group band.
class TGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit TGridHeader(QWidget *parent = nullptr);
    void SetGridModel(TGridModel *model) { m_model = model; }

    static const char *ColumnMimeType;   // a header dragged to the group band
    static const char *GroupMimeType;    // a group chip dragged back onto the headers

Q_SIGNALS:
    void sortRequested(int logicalIndex, Qt::KeyboardModifiers modifiers);
    void ungroupRequested(const QString &fieldName);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void startColumnDrag();

    TGridModel *m_model = nullptr;
    Qt::KeyboardModifiers m_pressModifiers;
    QPoint m_pressPos;
    int m_pressSection = -1;
    bool m_ignoreClick = false;
};
