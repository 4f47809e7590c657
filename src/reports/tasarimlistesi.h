#pragma once
#include "data/listesorgusu.h"

class TQonDM;
class TRapor;

// The stored designs of one report id as "Rapor Tasarımları" lists and changes them.

// The list's query: every column but the design itself, the login names of the creating and the last
// changing user (EKLEYEN_ID, GUNCELLEYEN_ID) and the design's size in KB (RAPOR_BUYUKLUGU_KB). No order:
// rows come as the database gives them until the user sorts.
listesorgusu::Tanim RaporTasarimListesiTanimi();
// The start condition of the list of a report id: "(RAPOR_ID = n)".
QString RaporTasarimKosulu(int raporId);

// "Varsayılan Yap": the default design loses its flag (the built-in design prints again); any other row
// becomes the report id's only default (the application data module's rule of the table clears the
// others).
void TasarimVarsayilanYap(TQonDM &dm, int ref);
// "Aktif/Pasif Yap": KAYIT_DURUM 1 becomes 0, anything else 1.
void TasarimAktifPasifYap(TQonDM &dm, int ref);
// The position of a new design: the smallest multiple of 10 above the report id's highest (10 when
// there is none).
int YeniTasarimSirasi(TQonDM &dm, int raporId);
// Writes the report's design into the row with its changing user and time; false when the row is gone.
bool TasarimiSatiraYaz(TQonDM &dm, int ref, const TRapor &rapor, int kullaniciRef);
