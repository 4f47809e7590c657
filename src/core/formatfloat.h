#pragma once
#include <QString>

// Number text by a display-format mask as the grid's formats are written: "0" a digit always shown,
// "#" a digit shown when significant, "," anywhere in the mask turns on thousands separators, "."
// the decimal point, text in single or double quotes and any other character copied as it is,
// ";" separates the masks of positive, negative and zero values (",0;-,0"). The output is Turkish:
// "." between thousands, "," before decimals ("1.234.567,89"). Halves round away from zero.
QString FormatFloat(const QString &format, double value);
