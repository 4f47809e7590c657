#pragma once
#include "sayfaogesi.h"

#include <QList>

// One laid-out page: the paper size in millimetres and what is drawn on it, in drawing order.
struct TSayfa
{
    double Genislik = 210;
    double Yukseklik = 297;
    QList<TSayfaOgesi> Ogeler;
};
