#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "data/listesorgusu.h"

class TDM;
class TQonDM;
struct TListeOgesi;

// The period payroll list: every employee with his or her payroll record of the chosen period.

// The list's base query (no WHERE, no ORDER BY); the period is the parameter :DONEMREF. The key is the
// employee's REF; PUANTAJ_REF is the record's key, empty without a record. PUANTAJ_ISYERI_REF (hidden)
// is the workplace the record was made for.
QString PuantajListesiSorgusu();
// The order of the list: by name, then key.
QString PuantajListesiSiralamasi();
// The base query with the search fields (name and surname together, the identity number) and the order.
listesorgusu::Tanim PuantajListesiTanimi();

// The list's start condition: employees whose employment overlaps the period, that is hired before
// the day after its end and not left before its start. An employee without a hire date is never listed.
QString PuantajListesiBaslangicSarti(const TQonDM &dm, const QDate &baslangic, const QDate &bitis);

// The whole list text for a period's dates, as the list screen composes it (keys ordered as given).
QString PuantajListesiSQL(const TQonDM &dm, const QDate &baslangic, const QDate &bitis,
                          const QString &siralama = PuantajListesiSiralamasi());

// The employees of a period's list, in list order: what "Toplu Puantaj" works through when the
// screen's rows are not at hand.
QList<int> PuantajListesiSicilleri(TQonDM &dm, int donemRef, const QDate &baslangic, const QDate &bitis);

// The periods to choose from, newest first: "KOD ACIKLAMA" with the period's key.
QList<TListeOgesi> PuantajListesiDonemleri(TQonDM &dm);

// The workplaces' "KOD - ADI" texts in the order given; the key itself for a workplace that is gone.
QStringList IsyeriEtiketleri(TQonDM &dm, const QList<int> &isyerleri);

// Deletes a payroll record with its deletion entry; an empty key deletes nothing.
void PuantajKaydiSil(TDM &dm, const QVariant &puantajRef);
