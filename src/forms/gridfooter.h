#pragma once
#include <QList>
#include <QRect>
#include <QWidget>

class QTreeView;
class TGridModel;

// The summary line under the rows: each footer summary under its own column, following the
// columns' widths, order and horizontal scrolling.
class TGridFooter : public QWidget
{
    Q_OBJECT
public:
    TGridFooter(TGridModel *model, QTreeView *view, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where each footer text is drawn, in widget coordinates.
    struct Hucre
    {
        int column;
        QRect rect;
        QString text;
    };
    QList<Hucre> Hucreler() const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    TGridModel *m_model;
    QTreeView *m_view;
};
