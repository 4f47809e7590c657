/*
 * Registers the workplace form under its action name and creates it with the given parent widget.
 */
#include "payrollekranlari.h"
#include "formisyerig.h"

#include "forms/ekrankayitlari.h"

void PayrollEkranlariniKaydet()
{
    using namespace ekrankayitlari;
    Kaydet(QStringLiteral("ActionIsyeriG"), [](QWidget *p) { return new TFormIsyeriG(p); });
}
