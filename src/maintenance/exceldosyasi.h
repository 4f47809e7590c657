#pragma once
#include "calismasayfasi.h"

enum class TExcelBicimi { Xls, Xlsx };

// The format a workbook is read in, by its name alone, as the spreadsheet drivers were chosen: a name
// whose last four characters are "XLSX" in any case is an Excel 2007+ workbook, any other one (".xls",
// ".txt", none) an Excel 97-2003 workbook.
TExcelBicimi ExcelBicimi(const QString &dosya);

// The first sheet of the workbook by the reader its name chooses (xlsxokuyucu.h; xlsokuyucu.h in a
// process of its own), with their VemoErrors in Turkish.
TCalismaSayfasi ExcelIlkSayfaOku(const QString &dosya);
