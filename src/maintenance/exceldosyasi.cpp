/*
 * Picks the workbook reader by the file name's last four characters and returns the first sheet it
 * yields.
 */
#include "exceldosyasi.h"
#include "xlsokuyucu.h"
#include "xlsxokuyucu.h"

TExcelBicimi ExcelBicimi(const QString &dosya)
{
    return dosya.right(4).toUpper() == u"XLSX" ? TExcelBicimi::Xlsx : TExcelBicimi::Xls;
}

TCalismaSayfasi ExcelIlkSayfaOku(const QString &dosya)
{
    return ExcelBicimi(dosya) == TExcelBicimi::Xlsx ? XlsxIlkSayfaOku(dosya) : XlsAyriSurecteOku(dosya);
}
