/*
 * Fills the screen registry with the payroll screens: each call pairs the name of a main-window
 * action with a factory that builds the form under the given parent widget. The program settings
 * dialog is the one registered as modal, and its factory may hand back no dialog at all.
 */
#include "payrollekranlari.h"
#include "formdonemg.h"
#include "formisyerig.h"
#include "formkatsayig.h"
#include "formparamf.h"
#include "formpuantajg.h"
#include "formpuantajr.h"
#include "formsicilg.h"

#include "forms/ekrankayitlari.h"

void PayrollEkranlariniKaydet()
{
    using namespace ekrankayitlari;
    Kaydet(QStringLiteral("ActionIsyeriG"), [](QWidget *p) { return new TFormIsyeriG(p); });
    Kaydet(QStringLiteral("ActionSicilG"), [](QWidget *p) { return new TFormSicilG(p); });
    Kaydet(QStringLiteral("ActionDonemG"), [](QWidget *p) { return new TFormDonemG(p); });
    Kaydet(QStringLiteral("ActionKatsayiG"), [](QWidget *p) { return new TFormKatsayiG(p); });
    Kaydet(QStringLiteral("ActionPuantajG"), [](QWidget *p) { return new TFormPuantajG(p); });
    Kaydet(QStringLiteral("ActionPuantajR"), [](QWidget *p) { return new TFormPuantajR(p); });
    Kaydet(
        QStringLiteral("ActionProgramAyarlari"),
        [](QWidget *p) -> QDialog * {
            auto *f = new TFormParamF(p);
            // When Ac refuses to open, the dialog built a line earlier is deleted here and nullptr
            // is returned, so the registry has nothing to show.
            if (!f->Ac()) {
                delete f;
                return nullptr;
            }
            return f;
        },
        TAcilis::Modal);
}
