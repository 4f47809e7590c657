#pragma once
#include <QString>
#include <QStringList>

// Visual themes of the program: a Qt style with a palette each, known by name. The user's last theme
// is stored by name (TBL_PERSONEL.SON_TEMA_ADI).
namespace temalar {

// The themes this installation offers, in their fixed order.
QStringList TemaAdlari();
// The index to start from so that the first step lands on the stored theme (names compare without
// letter case): its position minus one; -1 when nothing is stored or the name is not in the list.
int BaslangicIndex(const QStringList &names, const QString &stored);
// The next index, back to 0 after the last.
int SonrakiIndex(int index, int count);
// Applies a theme to the whole program; false when the name is unknown.
bool Uygula(const QString &name);

} // namespace temalar
