#pragma once
#include <QString>

class TQonDM;

// The employee codes a new record is offered: five digits after the highest key so far ("00002").
QString OnerilenSicilKodu(TQonDM &dm);
// `kod` when no employee has it; otherwise the next free code counting up from it (kept at its
// width). Call inside the save's transaction, after SicilKodlariniKilitle, so that no other
// workstation takes the code between the check and the insert.
QString BosSicilKodu(TQonDM &dm, const QString &kod);
// Holds back other workstations' employee saves until the transaction ends (PostgreSQL; SQLite's
// write transaction holds the whole file).
void SicilKodlariniKilitle(TQonDM &dm);
