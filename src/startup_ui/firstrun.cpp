#include "firstrun.h"

#include "startup/backendconnection.h"
#include "formcnnset_ado.h"
#include "startupsequence.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "forms/mesaj.h"

#include <QDir>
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
            // Until the structure check exists, the schema definition builds what is missing.
            dm.CreateSchema();
            dm.ParametreYukle();
        }
    } catch (const VemoError &e) {
        mesaj::Hata(parent, e.message());
        return false;
    }
    return dm.Connected() && dm.TableExists(dm.Personel->TableName);
}
