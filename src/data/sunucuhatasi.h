#pragma once
#include <QString>

// The errors a database server gives when connecting or administering it (authentication, a missing
// role or database, a database that exists, no right, an unreachable server) in Turkish, the server's
// own text following as detail. Recognised by SQLSTATE where the driver passes one, otherwise by the
// message of libpq and the server. Empty for any other error.
QString SunucuHatasiTurkce(const QString &sqlState, const QString &serverText);
