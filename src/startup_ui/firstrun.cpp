#include "firstrun.h"

#include "startup/backendconnection.h"
#include "formcnnset_ado.h"
#include "startupsequence.h"

#include "core/verror.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "forms/mesaj.h"
#include "maintenance/yapikontrolu.h"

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

// The structure check against the program's schema, all or nothing: an empty database gets every
// object, one left half built by an interrupted set-up gets what it lacks.
void semayiTamamla(TDM &dm)
{
    TYapiKontrolu kontrol(dm);
    QStringList mesajlar;
    kontrol.Mesaj = [&mesajlar](const QString &m) { mesajlar << m; };
    if (!kontrol.Oku())
        throw VemoError(mesajlar.join(QLatin1Char('\n')));
    kontrol.Uygula();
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
            semayiTamamla(dm);
            dm.ParametreYukle();
        }
    } catch (const VemoError &e) {
        mesaj::Hata(parent, e.message());
        return false;
    }
    return dm.Connected() && dm.TableExists(dm.Personel->TableName);
}
