#pragma once
#include <QVariantList>

class QWidget;

// What the editors under a widget hold, as values: two readings differ only when something in them was
// typed, chosen or set, not when a box merely shows its value differently while it has the focus.
namespace ekrandegerleri {

QVariantList Oku(const QWidget *kok);

// An editor the user can type into or choose in: enabled, shown, reachable by Tab and not read-only.
bool Duzenlenebilir(const QWidget *w);

// The first editable field under `kok` in Tab order, or none.
QWidget *IlkAlan(QWidget *kok);

} // namespace ekrandegerleri
