/*
 * Builds the two choice lists of the accounting screen through TQonDM::ListeYukle.
 */
#include "muhlisteleri.h"

#include "core/bordroturu.h"

QList<TListeOgesi> MuhDonemListesi(TQonDM &dm)
{
    return dm.ListeYukle(QStringLiteral("TBL_DONEM"), QString(), QStringLiteral("YIL desc, AY desc"), dm.KeyFieldName,
                         dm.KeyFieldName, QStringLiteral("KOD || ' ' || ACIKLAMA"));
}

QList<TListeOgesi> MuhBordroTuruListesi()
{
    return TQonDM::ListeYukle(BordroTuruAdDizisi(), TListeIlkOge::Tamami);
}
