#pragma once
#include "rapornesnesi.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QStringList>
#include <QVariant>

enum class TOgeTuru {
    Metin,
    Cizgi,
    Dikdortgen,
    Resim,
    OnayKutusu
};

// One thing drawn on a laid-out page, in millimetres from the paper's top left corner. Texts come
// with their lines already broken, so every back end prints the same lines.
struct TSayfaOgesi
{
    TOgeTuru Tur = TOgeTuru::Metin;
    QString NesneAdi; // the design object it comes from
    QRectF Alan;      // Metin, Dikdortgen, Resim, OnayKutusu

    // Metin
    QString Metin; // the whole text, for exports that keep cells whole
    // A text that is one expression alone keeps its value and display format, so a spreadsheet gets
    // the number or date itself; null otherwise.
    QVariant Deger;
    QString Bicim;
    QStringList Satirlar;
    TYaziTipi YaziTipi;
    QColor Renk = Qt::black;
    TYatayHiza Yatay = TYatayHiza::Sol;
    TDikeyHiza Dikey = TDikeyHiza::Ust;
    double SatirYuksekligi = 0; // mm

    // Cizgi: from P1 to P2; the pen of the others: Dikdortgen and OnayKutusu draw their outline with it,
    // Metin the sides of its frame (a framed cell is one primitive, not five)
    QLineF Cizgi;
    double Kalinlik = 0.2; // mm; 0 draws no outline
    QColor CizgiRengi = Qt::black;
    int Kenarlar = KenarYok; // Metin
    QColor Dolgu;            // Metin, Dikdortgen: invalid when not filled

    QImage Resim;
    bool Isaretli = false; // OnayKutusu

    // Inner margins of text inside its area.
    static constexpr double YatayBosluk = 0.5;
    static constexpr double DikeyBosluk = 0.3;
    // Where line i of a text goes, by the vertical alignment of the block of lines.
    QRectF SatirAlani(int i) const;
};
