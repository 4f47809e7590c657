#pragma once
#include "calismasayfasi.h"

#include "data/query.h"

#include <QStringList>
#include <functional>

class CatalogReader;

// What "Dışarıdan Veri Yükleme" does with the first sheet of a workbook, without a window: the sheet as
// the preview shows it, the checks before a load, the walk over its rows, and the guide to the column
// names of the user table.
namespace excelyukleme {

// The sheet as records: the first row names the columns (as the spreadsheet drivers took it: an empty
// name becomes "F" + column number, a repeated one gets a number), the other rows are the records. A
// column of numbers alone is a Float field, of dates alone a DateTime field; any other one is text,
// its numbers and dates written as the lists write them.
struct TTablo
{
    QList<TField> Alanlar;
    QList<QVector<QVariant>> Kayitlar;
    int AlanNo(const QString &ad) const; // by name in any case; -1 when there is none
};
TTablo Tablo(const TCalismaSayfasi &sayfa);

enum class TTur { Stok = 0, Karel = 1, Ogitek = 2 };
QStringList TurAdlari(); // "İşlem Türü" captions, by TTur

enum class TSonuc {
    Yapilmadi,  // the kind loads nothing
    Tamamlandi, // walked to the end
    Kesildi     // stopped before the end
};

// Refuses, with a VemoError in Turkish, a load the sheet or the database cannot take: a Karel call list
// needs the columns "Duration" and "Call Record"; the stock load needs the tables TBL_STOK and TBL_GRUP,
// which this program's schema does not have.
void Kontrol(TTur tur, const TTablo &tablo, const CatalogReader &katalog);

// Walks the records of a checked sheet. Each step gets the text of its "Kayıt" line and says whether to
// go on.
TSonuc Yukle(TTur tur, const TTablo &tablo, const std::function<bool(const QString &kayit)> &adim);

// The column-name guide: "<TABLE> TABLOSU", "ALAN ADI LİSTESİ", a rule, then "1. REF" and on, numbered
// from 1, as the live database has the table.
QStringList AlanAdiListesi(const CatalogReader &katalog, const QString &tablo);

} // namespace excelyukleme
