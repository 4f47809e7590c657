/*
 * Picks the designer's title from the description, then the name, then the object's name. The
 * designer edits its own copy, which is copied into the report only if the editor reports a
 * change.
 */
#include "raportasarla.h"

#include "formraportasarimci.h"

#include "reports/rapor.h"

bool RaporTasarla(QWidget *parent, TRapor &rapor, const QList<const TVeriKaynagi *> &kaynaklar)
{
    QString ad = rapor.Tasarim.Aciklama;
    if (ad.isEmpty())
        ad = rapor.Tasarim.Adi;
    if (ad.isEmpty())
        ad = rapor.objectName();
    TFormRaporTasarimci f(rapor.Tasarim, ad, kaynaklar, rapor.Fonksiyonlar, parent);
    f.exec();
    if (!f.Duzenleyici().Degisti())
        return false;
    rapor.Tasarim = f.Tasarim();
    return true;
}
