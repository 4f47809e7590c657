/*
 * Fills a list widget with checkable items, each carrying a value under Qt::UserRole and a tag
 * under a second role, and reads checked state, values and tags back by row. Each item change the
 * user makes emits checkedChanged. Doldur and SetCheckedTags block the per-item signals while they
 * work: Doldur emits nothing, and SetCheckedTags emits a single checkedChanged at the end.
 */
#include "checklistbox.h"

#include <QKeyEvent>

namespace {
// Second custom role, next to Qt::UserRole, which holds the value.
constexpr int TagRole = Qt::UserRole + 1;
}

TCheckListBox::TCheckListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any item change, including a text change, emits checkedChanged.
    connect(this, &QListWidget::itemChanged, this, [this] { Q_EMIT checkedChanged(); });
}

void TCheckListBox::Doldur(const QList<TListeOgesi> &ogeler)
{
    // Blocked so that filling emits neither itemChanged nor checkedChanged, nor a current-row
    // signal.
    QSignalBlocker block(this);
    clear();
    for (const TListeOgesi &o : ogeler) {
        auto *item = new QListWidgetItem(o.Text, this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(o.Checked ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, o.Value);
        item->setData(TagRole, o.Tag);
    }
    // The first row becomes current so that Space works at once.
    if (count() > 0)
        setCurrentRow(0);
}

bool TCheckListBox::IsChecked(int index) const
{
    const QListWidgetItem *i = item(index);
    return i && i->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked)
{
    if (QListWidgetItem *i = item(index))
        i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QVariant TCheckListBox::Value(int index) const
{
    const QListWidgetItem *i = item(index);
    return i ? i->data(Qt::UserRole) : QVariant();
}

int TCheckListBox::Tag(int index) const
{
    const QListWidgetItem *i = item(index);
    // Gives -1 for a row that does not exist; a row whose tag is missing reads as 0 through toInt.
    return i ? i->data(TagRole).toInt() : -1;
}

QList<int> TCheckListBox::CheckedValues(int from) const
{
    QList<int> r;
    // For rows "Tamamı", A (checked), B (checked), from = 1 gives the values of A and B, while
    // from = 0 would also test the first row.
    for (int i = from; i < count(); ++i)
        if (IsChecked(i))
            r << Value(i).toInt();
    return r;
}

QList<int> TCheckListBox::CheckedTags() const
{
    QList<int> r;
    for (int i = 0; i < count(); ++i)
        if (IsChecked(i))
            r << Tag(i);
    return r;
}

void TCheckListBox::SetCheckedTags(const QList<int> &tags)
{
    {
        // Scoped blocker: per-item signals are suppressed inside the braces, then a single
        // checkedChanged follows once the blocker is gone.
        QSignalBlocker block(this);
        for (int i = 0; i < count(); ++i)
            SetChecked(i, tags.contains(Tag(i)));
    }
    Q_EMIT checkedChanged();
}

void TCheckListBox::keyPressEvent(QKeyEvent *e)
{
    // Space ticks the current item, as a clerk expects of a check list.
    if (e->key() == Qt::Key_Space && currentRow() >= 0) {
        // Toggling through SetChecked emits itemChanged, so Space raises checkedChanged just as a
        // click does.
        SetChecked(currentRow(), !IsChecked(currentRow()));
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}
