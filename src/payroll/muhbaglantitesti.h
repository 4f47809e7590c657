#pragma once
#include <QString>

// Tries a connection to the accounting database (MySQL/MariaDB) with the given values and closes it
// again. `server` is "host" or "host:port". Throws VemoError saying what is missing (MuhBaglantiAc).
void MuhBaglantiTest(const QString &server, const QString &database, const QString &user, const QString &password);
