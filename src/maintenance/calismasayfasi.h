#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

// The first sheet of a workbook as the spreadsheet readers give it (xlsxokuyucu.h, xlsokuyucu.h): text,
// numbers (double), dates, booleans, error texts; empty cells as null. Rows are as wide as the widest.
struct TCalismaSayfasi
{
    QString Ad;
    int SutunSayisi = 0;
    QList<QVector<QVariant>> Satirlar;
};

// Refuses (VemoError, in Turkish) a sheet of more cells than this program holds: a cell written far
// away would otherwise ask for billions of empty ones.
void ExcelBoyutKontrol(qint64 satirSayisi, qint64 sutunSayisi);

// A sheet, or the Turkish reason it could not be read, as bytes between two processes (xlsokuyucu.h);
// reading bytes that are neither gives nothing.
QByteArray CalismaSayfasiYaz(const TCalismaSayfasi &sayfa);
QByteArray OkumaHatasiYaz(const QString &mesaj);
struct TOkumaSonucu
{
    bool Gecerli = false; // the bytes were one of the two
    TCalismaSayfasi Sayfa;
    QString Hata; // the reason, when the sheet could not be read
};
TOkumaSonucu OkumaSonucuOku(const QByteArray &bayt);

// "Bu Excel tablosunda hiç sayfa yok!"
[[noreturn]] void ExcelSayfaYok();
