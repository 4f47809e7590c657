#include "maintenanceekranlari.h"
#include "formapplogg.h"
#include "formdbguncellef.h"
#include "formexcelimportf.h"
#include "formsqlform.h"
#include "formyedekf.h"

#include "data/dm.h"
#include "forms/ekrankayitlari.h"
#include "forms/formqueryg.h"
#include "maintenance/yapikontrolu.h"

void MaintenanceEkranlariniKaydet()
{
    ekrankayitlari::Kaydet(QStringLiteral("ActionYedekF"), [](QWidget *p) -> QDialog * { return new TFormYedekF(p); },
                           ekrankayitlari::TAcilis::Modal);
    ekrankayitlari::Kaydet(QStringLiteral("ActionSqlPenceresi"), [](QWidget *p) -> QDialog * { return new TFormSQLForm(p); });
    ekrankayitlari::Kaydet(QStringLiteral("ActionAppLogG"), [](QWidget *p) -> QDialog * { return new TFormAppLogG(p); });
    ekrankayitlari::Kaydet(QStringLiteral("ActionVeriYukle"), [](QWidget *p) -> QDialog * { return new TFormExcelImportF(p); });
    // Every list's "Değişiklik Geçmişi" opens the log viewer on its record.
    TFormQueryG_V11::KayitGecmisiAcici() = &TFormAppLogG::KayitGecmisiAc;
    // The structure check as the main window opens it: the product's database name as the reference's,
    // the program's schema script, and after an upgrade the statements that bring older data up to date.
    ekrankayitlari::Kaydet(QStringLiteral("ActionDBUpgrade"), [](QWidget *p) -> QDialog * {
        auto *f = new TFormDBGuncelleF(*DM, p);
        f->AnaVeritabaniAdi(QStringLiteral("TAV"));
        f->AnaBetik(TYapiKontrolu::IcBetik(*DM));
        f->GuncellemeSonrasi = [] { DM->RunPostUpgradeStatements(); };
        return f;
    });
}
