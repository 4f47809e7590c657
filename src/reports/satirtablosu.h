#pragma once
#include "sayfa.h"

#include <QList>

// The texts of laid-out pages as one table, for the exports that write rows and cells (CSV,
// spreadsheet, HTML, ODT): a row per printed row (texts whose tops are level, as the cells of a band
// row are), a column per left edge found anywhere in the pages, so the cells of a list stay in their
// columns over every page. A cell spans the columns that begin under it.
class TSatirTablosu
{
public:
    struct Hucre
    {
        int Sutun = 0;
        int Kapsam = 1; // columns spanned
        const TSayfaOgesi *Oge = nullptr;
    };
    struct Satir
    {
        int Sayfa = 0;
        double Yukseklik = 0; // mm, of its tallest cell
        QList<Hucre> Hucreler; // left to right
    };

    explicit TSatirTablosu(const QList<TSayfa> &sayfalar); // the pages must outlive the table

    QList<double> SutunGenislikleri; // mm
    QList<Satir> Satirlar;
};
