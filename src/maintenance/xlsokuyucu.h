#pragma once
#include "calismasayfasi.h"

// The first sheet of an Excel 97-2003 workbook (.xls, BIFF) through freexl, in this process. Cells come as text,
// numbers (double, integers too), dates (QDate), dates with a time (QDateTime), times (QTime); empty
// cells as null. Empty rows and columns after the last value are left out.
//
// A VemoError in Turkish for a file that is not a readable workbook (corrupt, protected by a password,
// another format), for a sheet larger than this program holds, or when the workbook has no sheet
// ("Bu Excel tablosunda hiç sayfa yok!").
TCalismaSayfasi XlsIlkSayfaOku(const QString &dosya);

// The same read by a process of its own ("vemo-cli excel-oku"): freexl can crash or read out of bounds
// on a damaged file, which then gives the Turkish error of a corrupt file and leaves the program
// standing. What the program itself uses.
TCalismaSayfasi XlsAyriSurecteOku(const QString &dosya);

// The program that reads for XlsAyriSurecteOku: "vemo-cli" beside this program unless set (tests).
QString &XlsYardimciProgrami();

// What "vemo-cli excel-oku" writes on its standard output for the file: the sheet or the reason it was
// refused, as XlsAyriSurecteOku reads them back (calismasayfasi.h).
QByteArray XlsOkumaSonucu(const QString &dosya);
