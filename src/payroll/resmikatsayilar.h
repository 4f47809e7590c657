#pragma once
#include <QDate>
#include <QList>
#include <QVariantMap>

class TDM;

// The published Turkish legal coefficient sets shipped with the program (one per validity date).
struct TResmiKatsayi
{
    QDate Tarih;
    QVariantMap Degerler; // TBL_KATSAYI column -> value; null where the figure was not published
};

// The shipped sets, oldest first. Throws VemoError when the built-in file cannot be read.
QList<TResmiKatsayi> ResmiKatsayilar();

// Adds the shipped sets whose date has no set in TBL_KATSAYI yet, in one transaction, with the
// audit columns of the current user; sets already there are left alone. Returns how many were added.
int ResmiKatsayilariYukle(TDM &dm);
