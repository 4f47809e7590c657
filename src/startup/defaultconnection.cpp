/*
 * Supplies the built-in SQLite connection settings and writes them, enciphered, as TAV.ini into a
 * folder that holds no connection file yet.
 */
#include "defaultconnection.h"

#include "connectionfiles.h"

#include "core/settingscipher.h"

#include <QDir>

TDBParams DefaultConnectionParams()
{
    TDBParams p;
    p.DB_DBServerType = QStringLiteral("SQLITE");
    p.DB_AuthType = 1;
    p.DB_Database = QStringLiteral("TAV.db");
    return p;
}

bool WriteDefaultTavIni(const QString &dir)
{
    // A file of the user's own (saved settings) is never replaced.
    if (FindConnectionFile(dir, QString()).Kind != TConnectionFileKind::None)
        return false;
    WriteTavIni(QDir(dir).filePath(QStringLiteral("TAV.ini")), DefaultConnectionParams(), CipherPassPhrase(dir));
    return true;
}
