#include "maintenanceekranlari.h"
#include "formyedekf.h"

#include "forms/ekrankayitlari.h"

void MaintenanceEkranlariniKaydet()
{
    ekrankayitlari::Kaydet(QStringLiteral("ActionYedekF"), [](QWidget *p) -> QDialog * { return new TFormYedekF(p); },
                           ekrankayitlari::TAcilis::Modal);
}
