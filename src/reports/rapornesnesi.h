#pragma once
#include <QColor>
#include <QString>

// Kinds of the objects a band holds.
enum class TNesneTuru {
    Metin,
    Cizgi,
    Dikdortgen,
    Resim,
    OnayKutusu
};

enum class TYatayHiza {
    Sol,
    Orta,
    Sag,
    IkiYana
};
enum class TDikeyHiza {
    Ust,
    Orta,
    Alt
};

// Sides of an object's frame, combined as bits.
enum TKenar {
    KenarYok = 0,
    KenarSol = 1,
    KenarUst = 2,
    KenarSag = 4,
    KenarAlt = 8,
    KenarHepsi = 15
};

struct TYaziTipi
{
    QString Adi = QStringLiteral("Arial");
    double Boyut = 10; // points
    bool Kalin = false;
    bool Italik = false;
    bool AltiCizili = false;
    bool operator==(const TYaziTipi &) const = default;
};

// One object of a band. Positions and sizes are millimetres from the band's top left corner.
struct TRaporNesnesi
{
    TNesneTuru Tur = TNesneTuru::Metin;
    QString Adi;
    double X = 0;
    double Y = 0;
    double Genislik = 0;
    double Yukseklik = 0;

    // Metin: the text, whose [ ... ] blocks are expressions unless Ifadeler is off.
    // OnayKutusu: the expression whose truth ticks the box. Resim: an expression giving the picture
    // (image bytes or a file name), used when it gives something; otherwise Dosya.
    QString Metin;
    QString Dosya;
    bool Ifadeler = true;
    QString Bicim;           // display format of the expression results: ",0.00", "dd.mm.yyyy"
    bool SifirsaBos = false; // a zero result shows nothing
    TYaziTipi YaziTipi;
    QColor Renk = Qt::black;
    QColor Dolgu; // invalid: not filled
    TYatayHiza Yatay = TYatayHiza::Sol;
    TDikeyHiza Dikey = TDikeyHiza::Ust;
    bool KelimeKaydir = true;
    bool Buyur = false;     // grows downwards with its text
    bool BandaUzat = false; // stretches to the bottom of its band once the band has grown
    int Kenarlar = KenarYok;
    double KenarKalinligi = 0.2; // mm; also the pen of lines and rectangles
    QColor KenarRengi = Qt::black;
    bool OraniKoru = true; // Resim: keeps the picture's aspect ratio inside the object
};
