#pragma once
#include "calismasayfasi.h"

#include <QStringView>

// The first sheet of an Excel 2007+ workbook (.xlsx), read without Excel: the zip's parts through
// minizip and their XML as a stream. Cells come as text (shared, inline and rich strings), numbers
// (double), dates (QDateTime, by the cell's number format, either date system), booleans, error texts;
// empty cells as null.

// A VemoError in Turkish for a file that is not a readable workbook (corrupt, password-protected,
// the older .xls format, a part too large to be a sheet of this program's size), or has no sheet
// ("Bu Excel tablosunda hiç sayfa yok!").
TCalismaSayfasi XlsxIlkSayfaOku(const QString &dosya);

// "A" -> 0, "Z" -> 25, "AA" -> 26 from a cell reference such as "AB12"; -1 when it has no letters.
int XlsxSutunNo(QStringView hucre);
