#pragma once
#include "data/qondm.h"

// The choice lists of "Muhasebeleştirme".

// "Bordro Dönemi": every period as KOD + ' ' + ACIKLAMA, value the key, newest first.
QList<TListeOgesi> MuhDonemListesi(TQonDM &dm);
// "Bordro Türü": "Tamamı" (ticked) and the payroll types 1, 3, 5 and 7 with their names, unticked.
QList<TListeOgesi> MuhBordroTuruListesi();
