#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

class TRaporTasarimi;

// A group of a laid-out report, for the preview's outline: the texts of its group header, its
// depth (0 for the outermost group), and where the header is printed.
struct TAnaHatOgesi
{
    QString Metin;
    int Seviye = 0;
    int Sayfa = 0;   // from 0
    double Ust = 0;  // mm
};

// The groups in the order printed. A header printed again at the top of a page the group goes on
// to is the same group, listed once.
QList<TAnaHatOgesi> RaporAnaHatti(const TRaporTasarimi &tasarim, const QList<TSayfa> &sayfalar);
