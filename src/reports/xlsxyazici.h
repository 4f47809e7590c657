#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

// Laid-out pages as an Excel workbook (libxlsxwriter): one sheet, a row per printed row and a column
// per column of the pages (TSatirTablosu), numbers and dates as themselves with their display format
// turned into Excel's, other texts as text; bold, italic, alignment and widths as printed, cells that
// span columns merged.
class TXlsxYazici
{
public:
    QString Baslik; // the document title and the sheet's name

    // Failures raise VemoError naming the file.
    void Kaydet(const QList<TSayfa> &sayfalar, const QString &dosya) const;
    QByteArray Belge(const QList<TSayfa> &sayfalar) const;

    // A display format of the report engine (",0.00", "dd.mm.yyyy", "hh:nn") as an Excel number
    // format; empty for Excel's general format.
    static QString ExcelBicimi(const QString &bicim, bool tarih);
};
