#pragma once
#include "data/dbconnectioninfo.h"
#include "data/dbparams.h"

#include <QString>

// Turns the connection parameters of a connection file into what TQonDM::Connect takes.
//   SQLITE: Database is the database file; a relative name lies in the data folder ProgDir + "Data/".
//   PGSQL:  Host is "host" or "host:port"; AuthType 0 (or the password "WINDOWS") is the operating-
//           system login, so no user name or password is sent.
//   MSSQL and anything else: VemoError, this system has no client for them.
DBConnectionInfo ConnectionInfoFromParams(const TDBParams &params, const QString &progDir);

// ProgDir + "Data/".
QString DataFolder(const QString &progDir);

// Creates the folder of an SQLite database file when it is missing (SQLite does not); throws
// VemoError when it cannot. Does nothing for other backends.
void EnsureDatabaseFolder(const DBConnectionInfo &info);
