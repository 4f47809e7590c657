#pragma once
#include "data/qondm.h"

#include <QListWidget>

// A list of items with check boxes ("Bordro Türü", "Dönemler"): each item keeps its value and tag.
// The first item may be "Tamamı", whose meaning (all items, whatever their boxes) the screen gives it.
class TCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget *parent = nullptr);

    void Doldur(const QList<TListeOgesi> &ogeler);
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);
    QVariant Value(int index) const;
    int Tag(int index) const;
    // The values of the checked items, from `from` on (1 skips a leading "Tamamı").
    QList<int> CheckedValues(int from = 0) const;
    // The tags of the checked items, in list order.
    QList<int> CheckedTags() const;
    // Unchecks every item, then checks those whose tag is listed.
    void SetCheckedTags(const QList<int> &tags);

Q_SIGNALS:
    void checkedChanged();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
