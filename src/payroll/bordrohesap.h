#pragma once
#include "bordrobaglam.h"
#include "puantaj.h"

// The income-tax bracket rule: tax on a new base B for a cumulative base C already taxed this year.
// GelirVergisiDilimToplami is the unrounded sum over the brackets; GelirVergisi clips a negative sum
// to 0 and rounds to kuruş. Both fail with "Katsayılardaki gelir vergisi matrahlarında hata var." when
// the brackets do not cover C + B.
double GelirVergisiDilimToplami(const TKatsayi &k, double C, double B);
double GelirVergisi(const TKatsayi &k, double C, double B);

inline bool HuzurHakkiBordrosu(int bordroTuru) { return bordroTuru == 5 || bordroTuru == 7; }

// The gross-to-net calculation of one payroll record over its context.
//
// Hesapla runs the six steps in order and writes every result into the record. A failing step throws a
// VemoError; the fields written before it keep their new values and the later ones their old values.
// A result that overflowed to infinity or NaN is such an error too, after every step has run.
// While a recalculation runs, a further call (the screen reacting to the results being written) does
// nothing.
class TBordroHesap
{
public:
    TPuantajBaglam Baglam;
    bool AgiElle = false;        // allowance typed by hand: AGI_TUTAR is kept as it is
    bool IssIsverenElle = false; // employer unemployment share typed by hand: SSK_ISS_ISVEREN is kept,
                                 // the employer cost is summed over it

    void Hesapla(TPuantaj &r);
    bool Hesapliyor() const { return m_hesapliyor; }

private:
    bool m_hesapliyor = false;
};
