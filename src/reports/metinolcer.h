#pragma once
#include "rapornesnesi.h"

#include <QFont>
#include <QImage>
#include <QStringList>

// Measures report texts in millimetres on a paint device of the PDF writer's resolution, without
// hinting, so that lines break the same way wherever the page is drawn.
class TMetinOlcer
{
public:
    static constexpr int Cozunurluk = 1200; // dots per inch

    TMetinOlcer();
    static QFont Font(const TYaziTipi &y);

    double SatirYuksekligi(const TYaziTipi &y) const;
    // The text broken into lines that fit `genislik` mm (at words when possible, within a word when
    // one word is wider); without kaydir only at its own line ends.
    QStringList Satirlar(const QString &metin, const TYaziTipi &y, double genislik, bool kaydir) const;

private:
    QImage m_aygit;
};
