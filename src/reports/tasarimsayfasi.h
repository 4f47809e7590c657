#pragma once
#include "raporbandi.h"

#include <QList>
#include <QString>
#include <QStringList>

// A page of a design: the paper, its margins and the bands laid out on it. Sizes are millimetres.
struct TTasarimSayfasi
{
    QString Adi;
    QString Kagit = QStringLiteral("A4"); // a paper name, or "Ozel" with the size below
    double KagitGenisligi = 210;          // the paper upright
    double KagitYuksekligi = 297;
    bool Yatay = false;
    double SolKenar = 10;
    double UstKenar = 10;
    double SagKenar = 10;
    double AltKenar = 10;
    QList<TRaporBandi> Bantlar;

    // The paper names a design may give (the "Ozel" size aside), and choosing one of them: false for
    // an unknown name, which leaves the paper as it was.
    static QStringList KagitAdlari();
    bool KagitSec(const QString &ad);

    double Genislik() const { return Yatay ? KagitYuksekligi : KagitGenisligi; }
    double Yukseklik() const { return Yatay ? KagitGenisligi : KagitYuksekligi; }
    double YaziAlaniGenisligi() const { return Genislik() - SolKenar - SagKenar; }
    // The paper, orientation and margins of another page (a page setup applied), the bands kept.
    void SayfaYapisiAl(const TTasarimSayfasi &yapi)
    {
        Kagit = yapi.Kagit;
        KagitGenisligi = yapi.KagitGenisligi;
        KagitYuksekligi = yapi.KagitYuksekligi;
        Yatay = yapi.Yatay;
        SolKenar = yapi.SolKenar;
        UstKenar = yapi.UstKenar;
        SagKenar = yapi.SagKenar;
        AltKenar = yapi.AltKenar;
    }
};
