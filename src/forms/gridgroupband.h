#pragma once
#include <QWidget>

class TGridModel;

// The band above the headers: a header dropped here groups the rows by that column. Each grouped
// column shows as a chip; a click reverses its order, the context menu or dragging it back onto the
// headers removes the grouping.
class TGridGroupBand : public QWidget
{
    Q_OBJECT
public:
    explicit TGridGroupBand(QWidget *parent = nullptr);
    void SetGridModel(TGridModel *model) { m_model = model; update(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QList<QRect> ChipRects() const; // one per grouped column, by level
    static QString HintText();

Q_SIGNALS:
    void groupRequested(const QString &fieldName, int level);
    void ungroupRequested(int column);
    void ungroupAllRequested();
    void sortToggleRequested(int column);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    int chipAt(const QPoint &p) const; // level, -1 when none
    QString chipText(int column) const;

    TGridModel *m_model = nullptr;
    int m_pressedChip = -1;
    QPoint m_pressPos;
};
