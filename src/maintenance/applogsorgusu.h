#pragma once
#include "data/listesorgusu.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class Dialect;

// The audit log as "İşlem Akışı İzleme" lists it: every column of TBL_APPLOG with the day, the week and
// the month of its time for grouping, and the names of the users it names.
namespace applogsorgusu {

listesorgusu::Tanim Tanim(const Dialect &d);

// The names of the entry kinds (TIP): 1 "VT işlemi", 3 "Kritik işlem", 5 "Arama kaydı".
QList<QPair<int, QString>> Tipler();
QString TipAdi(int tip); // empty for a code without a name

struct TFiltre
{
    int PersonelRef = 0; // 0: every user
    QDate IlkTarih;      // null: no lower bound; else from the start of that day
    QDate SonTarih;      // null: no upper bound; else to the end of that day
    QString TabloAdi;    // empty: every table
};

// The filters as conditions to add to the list's (" AND ..." each); empty when none is set.
QString FiltreKosulu(const TFiltre &f, const Dialect &d);

} // namespace applogsorgusu
