#pragma once
#include <QStringList>

class TDM;

// The checks after a reliability run (tests/guvenilirlik): each returns what it found wrong, one line
// per finding; empty when all is well.
namespace denetim {

// The database file or server is sound: SQLite's integrity and foreign-key checks; on PostgreSQL the
// B-tree indexes checked by amcheck (skipped, with a note on standard output, when the extension cannot
// be created).
QStringList Butunluk(TDM &dm);

// Every payroll record is whole: its calculated columns are what its stored inputs give, as a
// recalculation reads them now.
QStringList KayitlarTam(TDM &dm);

// Every payroll record has exactly one entry of its creation and an entry of its last change (whose end
// is the row's change time: to the second), and every entry names a record that exists. The runs type
// deduction 1 of a record as 1, 2, 3, ... in turn, one save each: so the entries of each record must
// list exactly the changes 0 → 1, 1 → 2, ... up to the stored value, in order — every save its entry,
// none twice, none without its save.
QStringList DenetimKayitlari(TDM &dm);

} // namespace denetim
