/*
 * Dialog that lists the model's columns in their shown order, each with a check box. Every item
 * stores its model column number under `Qt::UserRole`. Toggling a box emits
 * `columnVisibilityChanged` with that number; the dialog itself changes nothing in the model.
 * `Reload` brings the items back in step with the model, and `m_loading` keeps its own edits from
 * emitting.
 */
#include "gridcolumnchooser.h"
#include "gridmodel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

TGridColumnChooser::TGridColumnChooser(TGridModel *model, QWidget *parent)
    : QDialog(parent), m_model(model), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Özelleştirme"));
    setObjectName(QStringLiteral("GridColumnChooser"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sütunlar"), this));
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(260, 360);
    // `itemChanged` also fires for the `setText` and `setCheckState` calls in `Reload`, so it is
    // only a user's toggle when `m_loading` is off.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_loading)
            Q_EMIT columnVisibilityChanged(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    });
    Reload();
}

void TGridColumnChooser::Reload()
{
    m_loading = true;
    const QList<TGridColumn> &cols = m_model->Columns();
    QList<int> order(cols.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps columns with an equal Index, such as several at -1, in their model
    // order.
    std::stable_sort(order.begin(), order.end(), [&cols](int a, int b) { return cols[a].Index < cols[b].Index; });
    // Items are updated in place when the columns are the same: a reload may run inside the
    // list's own change signal, where deleting the item would pull the floor from under it.
    bool same = m_list->count() == order.size();
    for (int i = 0; same && i < order.size(); ++i)
        same = m_list->item(i)->data(Qt::UserRole).toInt() == order[i];
    // The list is rebuilt only when the number of columns or their order changed; otherwise only
    // the text and check state are rewritten below.
    if (!same) {
        m_list->clear();
        for (int c : order) {
            auto *item = new QListWidgetItem(m_list);
            item->setData(Qt::UserRole, c);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < order.size(); ++i) {
        const TGridColumn &c = cols[order[i]];
        QListWidgetItem *item = m_list->item(i);
        item->setText(c.Caption.isEmpty() ? c.FieldName : c.Caption);
        item->setCheckState(c.Visible ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
}
