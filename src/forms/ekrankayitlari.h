#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// The screens the main window opens, by the name of the main window's action that opens them
// ("ActionIsyeriG", "ActionProgramAyarlari"). Each subsystem registers its screens in one function
// (payroll: PayrollEkranlariniKaydet, users: UsersEkranlariniKaydet), which the main window calls
// before it builds its menu; an action whose screen is not registered stays in the menu, disabled.
namespace ekrankayitlari {

enum class TAcilis {
    Sayfa, // a page of the main window, at most one per screen
    Modal  // a dialog over the main window
};

using TEkranFabrikasi = std::function<QDialog *(QWidget *parent)>;

struct TEkran
{
    TEkranFabrikasi Olustur;
    TAcilis Acilis = TAcilis::Sayfa;
};

// Registers (or replaces) the screen of an action.
void Kaydet(const QString &actionName, TEkranFabrikasi factory, TAcilis acilis = TAcilis::Sayfa);
// The screen of an action; null when none is registered.
const TEkran *Bul(const QString &actionName);
QStringList Kayitlilar();
// Forgets a registration (tests).
void Sil(const QString &actionName);

// Opens the screen of an action the way the main window opens it (its page brought to front when it is
// open), for a screen that leads to another. The main window registers itself as the opener while it
// lives; without one, or when the screen does not open, null.
using TEkranAcici = std::function<QDialog *(const QString &actionName)>;
void AciciKaydet(TEkranAcici acici);
QDialog *Ac(const QString &actionName);

} // namespace ekrankayitlari
