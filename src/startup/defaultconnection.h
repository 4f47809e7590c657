#pragma once
#include "data/dbparams.h"

#include <QString>

// The embedded default installation: SQLite, the database file "TAV.db" in the program's Data/ folder.
TDBParams DefaultConnectionParams();

// Writes the default TAV.ini into `dir` (enciphered with the pass phrase of that folder's program)
// unless the folder already holds a connection file. Returns whether a file was written; throws
// VemoError when it cannot be.
bool WriteDefaultTavIni(const QString &dir);
