#pragma once
#include <QString>

// Tries a connection to the accounting database (MySQL/MariaDB) with the given values and closes it
// again. `server` is "host" or "host:port". Throws VemoError with the database client's error text.
void MuhBaglantiTest(const QString &server, const QString &database, const QString &user, const QString &password);
