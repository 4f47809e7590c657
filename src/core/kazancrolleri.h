#pragma once
#include <QString>

// The earnings the payroll treats specially, found from the earning names. 0 means no earning holds
// the role; one earning may hold several roles.
struct TKazancRolleri
{
    int Huzur = 0;      // attendance fee
    int Yemek = 0;      // meal
    int Aile = 0;       // family allowance
    int KucukCocuk = 0; // small-child allowance
    int BuyukCocuk = 0; // big-child allowance
};

// names[i] is the name of earning i (1..15; names[0] is not read). When several names match a role
// the highest-numbered earning holds it.
TKazancRolleri KazancRolleriBul(const QString (&names)[16]);
