#pragma once
#include "rapornesnesi.h"

#include <QList>
#include <QString>

enum class TBantTuru {
    RaporBasligi,
    SayfaBasligi,
    GrupBasligi,
    AnaVeri,
    GrupAltligi,
    SayfaAltligi,
    RaporOzeti
};

// A horizontal strip of a design page, printed once, per page, per group or per data row by its kind.
struct TRaporBandi
{
    TBantTuru Tur = TBantTuru::AnaVeri;
    QString Adi;
    double Yukseklik = 5; // mm; the least height, the band grows with growing objects

    QString VeriKaynagi;    // AnaVeri: the data source walked row by row
    QString Kosul;          // GrupBasligi: the expression whose change starts a new group
    QString Grup;           // GrupAltligi: the name of its group header band
    bool YeniSayfa = false; // GrupBasligi: every group but the first starts on a new page
    bool Tekrarla = false;  // GrupBasligi: printed again at the top of each page the group continues on
    bool BirArada = false;  // GrupBasligi: the group goes to the next page when it would not fit on this one

    QList<TRaporNesnesi> Nesneler;
};
