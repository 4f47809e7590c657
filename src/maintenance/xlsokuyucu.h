#pragma once
#include "calismasayfasi.h"

// The first sheet of an Excel 97-2003 workbook (.xls, BIFF) through freexl. Cells come as text,
// numbers (double, integers too), dates (QDate), dates with a time (QDateTime), times (QTime); empty
// cells as null. Empty rows and columns after the last value are left out.
//
// A VemoError in Turkish for a file that is not a readable workbook (corrupt, protected by a password,
// another format), for a sheet larger than this program holds, or when the workbook has no sheet
// ("Bu Excel tablosunda hiç sayfa yok!").
TCalismaSayfasi XlsIlkSayfaOku(const QString &dosya);
