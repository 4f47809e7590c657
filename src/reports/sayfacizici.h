#pragma once
#include "sayfa.h"

#include <QPageLayout>

class QPainter;

// Draws a laid-out page with a painter: the one drawing code of the PDF writer, the printer and the
// preview. `mmBasinaNokta` is the device's dots per millimetre at the wanted zoom; the painter's
// device decides the font sizes, so fonts follow the same scale.
class TSayfaCizici
{
public:
    static void Ciz(QPainter &p, const TSayfa &sayfa, double mmBasinaNokta);
    // The paper of a page for a PDF writer or a printer: its size upright, turned when it is wider
    // than high, no margins (the page's own are in its primitives).
    static QPageLayout SayfaDuzeni(const TSayfa &sayfa);
};
