#pragma once
#include "dbconnectioninfo.h"

#include <QString>

// The connection parameters as the connection files and the current parameters carry them.
// DB_DBServerType: "SQLITE", "PGSQL" (ours) or "MSSQL" (read and shown, not connectable here).
struct TDBParams
{
    QString DB_DBServerType;
    QString DB_Host;
    int DB_AuthType = 0;
    QString DB_User;
    QString DB_Password;
    QString DB_Database;
    int DB_UseStdCnnString = 0;
};
