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
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_loading)
            Q_EMIT columnVisibilityChanged(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    });
    Reload();
}

void TGridColumnChooser::Reload()
{
    m_loading = true;
    m_list->clear();
    const QList<TGridColumn> &cols = m_model->Columns();
    QList<int> order(cols.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&cols](int a, int b) { return cols[a].Index < cols[b].Index; });
    for (int c : order) {
        auto *item = new QListWidgetItem(cols[c].Caption.isEmpty() ? cols[c].FieldName : cols[c].Caption, m_list);
        item->setData(Qt::UserRole, c);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(cols[c].Visible ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
}
