#pragma once
#include <QStringView>

// The values a number column sensibly holds, for the boxes that edit it: far beyond what the column
// means is a slip of the keyboard (an IBAN typed into an amount), not a value to store.
struct TSayiAraligi
{
    double EnAz;
    double EnCok;
};

// Any amount: a thousand billion stays exact to the kuruş and holds the open top bracket of the income
// tax (999.999.999.999).
inline constexpr TSayiAraligi kTutarAraligi{-999999999999.99, 999999999999.99};
// A whole-number column: what the database keeps in 32 bits.
inline constexpr TSayiAraligi kTamSayiAraligi{-2147483648.0, 2147483647.0};

// By the column's name and type: rates in percent 0–100, the days of a month 0–31, a month 1–12, a year
// 1900–2100, counts of children 0–99, quantities and multipliers of earnings and deductions up to
// ±99.999; any other whole-number column the 32-bit range, any other amount kTutarAraligi.
TSayiAraligi SutunAraligi(QStringView tablo, QStringView sutun);
