#pragma once
#include <QString>

// Where and how to connect: what a connection file or a command line turns into.
struct DBConnectionInfo
{
    QString ServerType = QStringLiteral("SQLITE"); // "SQLITE" or "PGSQL"
    QString Host;                                  // PostgreSQL: host or host:port
    int Port = 0;                                  // PostgreSQL: 0 means the default (or the one in Host)
    QString Database;                              // SQLite: the database file
    QString User;
    QString Password;
    int AuthType = 1;                              // PostgreSQL: 0 the operating-system login
    int ConnectTimeoutSec = 60;

    // "host=... port=... dbname=... user=... password=..." (libpq keyword form)
    static DBConnectionInfo fromPgConnString(const QString &s);
};
