#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TMuhasebeDB;

// The chosen account of "Hesap Seçimi".
struct THesapSecimi
{
    int Say = 0;
    QString Kodu;
    QString Adi;
};

// Rows of the chart of accounts (omplan) with every column the table has, sorted by Kodu.
struct THesapPlaniSatirlari
{
    QStringList Alanlar;
    QList<QVector<QVariant>> Satirlar;
    int Alan(const QString &ad) const;
    THesapSecimi Secim(int satir) const;
};

// Whether the text contains the searched text, I, İ, ı and i counting as one letter and every other
// letter whatever its case.
bool HesapAramaUyar(const QString &metin, const QString &aranan);

// The accounts whose Kodu or Adi contains the text (HesapAramaUyar); all of them for an empty text.
// The server narrows the rows by a LIKE pattern with a bound value, in which the four I letters are
// any one character (the accounting database's collation need not know them); the rows are then
// checked here.
THesapPlaniSatirlari HesapPlaniAra(TMuhasebeDB &db, const QString &aranan);
