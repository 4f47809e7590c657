#pragma once
#include "data/dbconnectioninfo.h"

#include <QString>
#include <QStringList>

// PostgreSQL's client programs (pg_dump, pg_restore, psql), run for a connection.

// The program: from the search path, else from the server's installation; a VemoError saying what to
// install when there is none.
QString PgAraci(const QString &ad);
// The options that reach the connection's server as its user, never asking for a password.
QStringList PgBaglantiSecenekleri(const DBConnectionInfo &info);
// Runs the program to its end with the password in PGPASSWORD (never on the command line); its own
// error text as a VemoError when it fails. Returns what it wrote to its standard output.
QByteArray PgAraciCalistir(const QString &program, const QStringList &args, const DBConnectionInfo &info);
