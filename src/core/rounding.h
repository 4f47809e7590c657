#pragma once

// Money rounding of the payroll: halves of the decimal amount go away from zero.
//
// A double such as 35.775 is stored as 35.77499999…; rounding that binary value would lose a kuruş.
// So the value is first read as the decimal it stands for (15 significant digits, the precision a
// double carries) and that decimal is rounded. The result is the double nearest to the rounded decimal.
double RoundDecimal(double x, int decimals);

inline double rnd2(double x) { return RoundDecimal(x, 2); }
inline double rnd4(double x) { return RoundDecimal(x, 4); }
