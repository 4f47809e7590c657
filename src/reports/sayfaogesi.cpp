/*
 * SatirAlani stacks the lines of a text SatirYuksekligi apart and places the block by its vertical
 * alignment inside the inner margins.
 */
#include "sayfaogesi.h"

QRectF TSayfaOgesi::SatirAlani(int i) const
{
    const double blok = SatirYuksekligi * double(Satirlar.size());
    const double ic = Alan.height() - 2 * DikeyBosluk;
    double ust = Alan.top() + DikeyBosluk;
    if (Dikey == TDikeyHiza::Orta)
        ust += (ic - blok) / 2;
    else if (Dikey == TDikeyHiza::Alt)
        ust += ic - blok;
    return QRectF(Alan.left() + YatayBosluk, ust + SatirYuksekligi * i, Alan.width() - 2 * YatayBosluk, SatirYuksekligi);
}
