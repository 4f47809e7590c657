#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The payroll types of an employee (BORDRO_TURU): 1 and 3 ordinary, 5 and 7 attendance fees. The
// captions are shown by the register, the payroll lists and the printed reports alike.
struct TBordroTuru
{
    int Kod;
    QString Adi;
};

// The types in code order.
const QList<TBordroTuru> &BordroTurleri();
// The caption of a type, empty for a code that is not one.
QString BordroTuruAdi(int kod);
// The captions at the index of their code, empty texts between: a choice list whose items carry
// their code.
QStringList BordroTuruAdDizisi();
