#pragma once
#include "kazanc.h"

#include <QVariant>

#include <functional>

// The earnings and deductions definitions of the session, as the parameter row gives them.
// Index 1..15 and 1..5 as the payroll numbers them; element 0 is unused.
struct TKazancTanimlari
{
    TKazanc Kazanclar[16];
    TKazanc Kesintiler[6];
};

// Reads a column of a row by name; an absent or null column returns a null QVariant.
using KolonOku = std::function<QVariant(const QString &column)>;

// Builds the definitions from KZ_ADIi, KZ_PARAMi, KZ_CARPANi and KS_ADIj, KS_PARAMj, KS_CARPANj.
// Empty names get "Hafta İçi", "Hafta Sonu", "Kazanç i", "Kesinti j"; earnings 1 and 2 keep those
// two names whatever the row says; a missing flag character means included.
TKazancTanimlari KazancTanimlariOku(const KolonOku &kolon);
