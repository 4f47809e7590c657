#pragma once
#include "yapifarki.h"

class TQonDM;

// Runs a difference script on the live database, all or nothing: one transaction; on SQLite with the
// foreign keys off while tables are rebuilt and checked (PRAGMA foreign_key_check) before the commit.
// An error rolls everything back and reaches the caller.
class TYapiGuncelleme
{
public:
    static void Uygula(TQonDM &dm, const TYapiFarki &fark);
};
