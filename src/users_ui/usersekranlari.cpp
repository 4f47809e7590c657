/*
 * Registers the user list and the password-change dialog under their action names; the password
 * dialog opens modally.
 */
#include "usersekranlari.h"
#include "formpersonelg.h"
#include "formsifredegis.h"

#include "forms/ekrankayitlari.h"

void UsersEkranlariniKaydet()
{
    using namespace ekrankayitlari;
    Kaydet(QStringLiteral("ActionPersonelG"), [](QWidget *p) { return new TFormPersonelG(p); });
    Kaydet(QStringLiteral("ActionSifreDegistir"), [](QWidget *p) { return new TFormSifreDegis(p); }, TAcilis::Modal);
}
