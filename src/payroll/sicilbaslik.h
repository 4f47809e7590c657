#pragma once
#include <QVariant>

class TQonDM;

// The employee's values in the head of the payroll record screen; every value null when the employee
// does not exist.
struct TSicilBaslik
{
    QVariant TC_KIMLIK;
    QVariant ISE_GIRIS_TARIHI;
    QVariant ADI;
    QVariant SOYADI;
    QVariant ISYERI_REF;
    QVariant MEDENI_DURUM;
    QVariant AGI_COCUK_SAYISI;

    static TSicilBaslik Oku(TQonDM &dm, int sicilRef);
};
