/*
 * Registers the "ActionMuhasebeF" screen with a factory that opens TFormMuhEnt, or gives null and
 * deletes the form when Ac fails.
 */
#include "accountingekranlari.h"
#include "formmuhent.h"

#include "forms/ekrankayitlari.h"

void AccountingEkranlariniKaydet()
{
    ekrankayitlari::Kaydet(QStringLiteral("ActionMuhasebeF"), [](QWidget *p) -> QDialog * {
        auto *f = new TFormMuhEnt(p);
        if (!f->Ac()) {
            delete f;
            return nullptr;
        }
        return f;
    });
}
