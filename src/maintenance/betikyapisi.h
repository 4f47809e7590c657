#pragma once
#include "yapimodeli.h"

class TQonDM;

// The structure a schema script builds, for a reference read from a script file: the script runs in a
// scratch place of the target's backend (SQLite: a database in memory with the program's collation and
// functions; PostgreSQL: a schema of its own inside a transaction that is rolled back) and its catalogue
// is read. The script's batches are separated by "go" lines.
class TBetikYapisi
{
public:
    static TYapiModeli Oku(const QString &betik, TQonDM &hedef, const QString &gorunum, const QStringList &fonksiyonlar);
};
