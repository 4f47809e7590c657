#include "maintenanceekranlari.h"
#include "formapplogg.h"
#include "formyedekf.h"

#include "forms/ekrankayitlari.h"
#include "forms/formqueryg.h"

void MaintenanceEkranlariniKaydet()
{
    ekrankayitlari::Kaydet(QStringLiteral("ActionYedekF"), [](QWidget *p) -> QDialog * { return new TFormYedekF(p); },
                           ekrankayitlari::TAcilis::Modal);
    ekrankayitlari::Kaydet(QStringLiteral("ActionAppLogG"), [](QWidget *p) -> QDialog * { return new TFormAppLogG(p); });
    // Every list's "Değişiklik Geçmişi" opens the log viewer on its record.
    TFormQueryG_V11::KayitGecmisiAcici() = &TFormAppLogG::KayitGecmisiAc;
}
