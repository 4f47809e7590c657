#pragma once
#include <QComboBox>

// A choice among fixed items, each with its caption, value and tag (report kinds, subtotal and sort
// choices). Saved filter settings keep its index, not its text.
class TImageComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    void Ekle(const QString &aciklama, const QVariant &deger, int tag)
    {
        addItem(aciklama, deger);
        setItemData(count() - 1, tag, Qt::UserRole + 1);
    }
    QVariant Deger() const { return currentData(); }
    int Tag() const { return currentData(Qt::UserRole + 1).toInt(); }
};
