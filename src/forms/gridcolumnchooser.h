#pragma once
#include <QDialog>

class QListWidget;
class TGridModel;

// "Özelleştirme": every column of the grid with a check box for whether it shows.
class TGridColumnChooser : public QDialog
{
    Q_OBJECT
public:
    explicit TGridColumnChooser(TGridModel *model, QWidget *parent = nullptr);
    void Reload();
    QListWidget *List() const { return m_list; }

Q_SIGNALS:
    void columnVisibilityChanged(int column, bool visible);

private:
    TGridModel *m_model;
    QListWidget *m_list;
    bool m_loading = false;
};
