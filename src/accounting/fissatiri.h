#pragma once
#include <QString>

// One line of the working voucher.
struct TFisSatiri
{
    int Ref = 0;   // line number in order of creation; numbers of discarded lines are not reused
    QString HPKOD; // account code: the chart's Kodu, or the configured code when not in the chart
    QString HPADI; // account name: the chart's Adi, or the code itself
    double BORC = 0;
    double ALACAK = 0;
    QString FINANS;      // ohazir.FinansKod
    QString FONKSIYONEL; // ohazir.FonksiyonelKod
    QString EKONOMIK;    // obplan.Kodu

    bool operator==(const TFisSatiri &) const = default;
};
