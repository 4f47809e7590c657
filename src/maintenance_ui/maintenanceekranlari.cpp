#include "maintenanceekranlari.h"
#include "formdbguncellef.h"

#include "data/dm.h"
#include "forms/ekrankayitlari.h"
#include "maintenance/yapikontrolu.h"


void MaintenanceEkranlariniKaydet()
{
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
