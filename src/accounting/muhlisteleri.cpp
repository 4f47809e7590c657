#include "muhlisteleri.h"

#include "core/bordroturu.h"

QList<TListeOgesi> MuhDonemListesi(TQonDM &dm)
{
    return dm.ListeYukle(QStringLiteral("TBL_DONEM"), QString(), QStringLiteral("YIL desc, AY desc"), dm.KeyFieldName,
                         dm.KeyFieldName, QStringLiteral("KOD || ' ' || ACIKLAMA"));
}

QList<TListeOgesi> MuhBordroTuruListesi()
{
    QStringList adlar;
    for (const TBordroTuru &t : BordroTurleri()) {
        while (adlar.size() < t.Kod)
            adlar << QString();
        adlar << t.Adi; // the text at the index of its code
    }
    return TQonDM::ListeYukle(adlar, TListeIlkOge::Tamami);
}
