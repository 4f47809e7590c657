#include "firstrun.h"

#include "startup/backendconnection.h"
#include "formcnnset_ado.h"
#include "startupsequence.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "forms/mesaj.h"
#include "maintenance/yapikontrolu.h"
#include "maintenance_ui/formdbguncellef.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QFileInfo>

namespace {

bool databaseExists(TDM &dm, const QString &progDir)
{
    if (dm.Connected())
        return true;
    const DBConnectionInfo info = ConnectionInfoFromParams(CurrentParam, progDir);
    return info.ServerType == u"SQLITE" && QFileInfo::exists(info.Database);
}

void createDatabase(QWidget *parent, const QString &progDir)
{
    TFormCnnSet_ADO form(parent, progDir);
    form.SetParams(CurrentParam);
    if (!form.CreateDB() && form.HataOlustu())
        form.exec();
}

// The structure check against the program's schema, all or nothing: an empty database gets every
// object, one left half built by an interrupted set-up gets what it lacks. When it fails, its screen is
// shown with the log so that the administrator sees why and may finish by hand. True when the schema is
// there afterwards.
bool semayiTamamla(TDM &dm, QWidget *parent)
{
    TYapiKontrolu kontrol(dm);
    QStringList gunluk;
    kontrol.Log = [&gunluk](const QString &s) { gunluk << s; }; // what it shows is logged as well
    try {
        if (kontrol.Oku()) {
            kontrol.Uygula();
            return true;
        }
    } catch (const VemoError &e) {
        gunluk << QStringLiteral("Hata: ") + e.message();
    }
    TFormDBGuncelleF form(dm, parent);
    form.AnaVeritabaniAdi(QStringLiteral("TAV"));
    form.AnaBetik(TYapiKontrolu::IcBetik(dm));
    for (const QString &s : gunluk)
        form.LogEkle(s);
    form.MemoResult->setPlainText(kontrol.Sonuc());
    form.exec();
    return dm.TableExists(dm.Personel->TableName);
}

} // namespace

bool IlkCalistirmaKurulumu(TDM &dm, QWidget *parent, const QString &progDirArg)
{
    const QString progDir = progDirArg.isEmpty() ? QDir::fromNativeSeparators(CurrentParam.ProgDir) : progDirArg;
    try {
        if (!databaseExists(dm, progDir))
            createDatabase(parent, progDir);
        if (!databaseExists(dm, progDir))
            return false;
        if (!dm.Connected())
            OpenAppConnection(dm, progDir);
        if (!dm.TableExists(dm.Personel->TableName)) {
            if (!semayiTamamla(dm, parent))
                return false;
            dm.ParametreYukle();
        }
    } catch (const VemoError &e) {
        mesaj::Hata(parent, e.message());
        return false;
    }
    return dm.Connected() && dm.TableExists(dm.Personel->TableName);
}
