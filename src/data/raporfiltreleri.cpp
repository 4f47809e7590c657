/*
 * Saved report-filter settings are listed, stored and read as TBL_REGISTRY rows of the
 * report-filter kind, keyed by a KOD of the form's prefix and the setting's name. Listing matches
 * the prefix in code, while saving tries the given key, then a lookup by KOD, then an insert.
 */
#include "raporfiltreleri.h"

#include "dm.h"
#include "qondm.h"
#include "query.h"

#include "core/turkishcase.h"

namespace {

QString kodOnEki(const QString &formAdi)
{
    return formAdi.toUpper() + QLatin1Char('~');
}

} // namespace

QString FiltreAdiTemizle(QString ad)
{
    ad.remove(QLatin1Char('&'));
    // One replace pass turns "---" into "--", so the loop repeats until no pair is left: "a---b"
    // becomes "a--b", then "a-b".
    while (ad.contains(QLatin1String("--")))
        ad.replace(QLatin1String("--"), QLatin1String("-"));
    ad.remove(QLatin1String(" OR "));
    ad.remove(QLatin1String(" LIKE "));
    return ad;
}

int FiltreAdiAzamiUzunluk(const QString &formAdi)
{
    // For a form named "frmX" the prefix "FRMX~" has 5 characters, so a name may have 95.
    return 100 - int(kodOnEki(formAdi).size());
}

QList<TRaporFiltresi> RaporFiltreleri(TQonDM &dm, const QString &formAdi)
{
    // The prefix is compared here, the Turkish way and whatever the case, as the server's own
    // comparison of KOD would: a LIKE on the case-insensitive column is not offered by every backend.
    const QString onEk = kodOnEki(formAdi);
    QList<TRaporFiltresi> r;
    auto q = dm.OpenSQL(QStringLiteral("select REF, KOD from TBL_REGISTRY where TIP = %1 order by REF").arg(regtipRaporFiltre));
    // The IsEmpty test ends the loop at once on an empty result.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
        const QString kod = q->Value(1).toString();
        // The length test comes first so that left() always cuts a full prefix's worth of KOD for
        // the comparison.
        if (kod.size() < onEk.size() || trtext::compareCI(QStringView(kod).left(onEk.size()), onEk) != 0)
            continue;
        r.append({q->Value(0).toInt(), kod.mid(kod.indexOf(QLatin1Char('~')) + 1).left(99)});
    }
    return r;
}

int RaporFiltresiKaydet(TQonDM &dm, const QString &formAdi, int ref, const QString &ad, const QString &metin,
                        int personelRef)
{
    const QString kod = kodOnEki(formAdi) + ad;
    // With no key given, the row is sought by kind and full KOD; when none matches, the null
    // result converts to 0 and the save falls through to the insert.
    if (ref <= 0)
        ref = dm.ScalarSQL(QStringLiteral("select REF from TBL_REGISTRY where TIP = ? and KOD = ?"),
                           {int(regtipRaporFiltre), kod})
                  .toInt();
    // A setting removed meanwhile updates nothing and is stored again as a new row.
    if (ref > 0
        && dm.KayitGuncelle(*dm.Registry, AnahtarKosulu(ref) + QStringLiteral(" and TIP = %1").arg(regtipRaporFiltre),
                            {kod, metin}, {QStringLiteral("KOD"), QStringLiteral("DEGER_STR")})
               > 0)
        return ref;
    // A new row gets SIRA 0, and a null PERSONEL_REF when no positive staff key is given.
    return dm.KayitEkle(*dm.Registry,
                        {QStringLiteral("TIP"), QStringLiteral("KOD"), QStringLiteral("DEGER_STR"), QStringLiteral("SIRA"),
                         QStringLiteral("PERSONEL_REF")},
                        {int(regtipRaporFiltre), kod, metin, 0, personelRef > 0 ? QVariant(personelRef) : QVariant()})
        .toInt();
}

std::optional<QString> RaporFiltresiOku(TQonDM &dm, int ref)
{
    auto q = dm.OpenSQL(KosulSorgusu(QStringLiteral("TBL_REGISTRY"),
                                     AnahtarKosulu(ref) + QStringLiteral(" and TIP = %1").arg(regtipRaporFiltre)));
    if (q->IsEmpty())
        return std::nullopt;
    return q->Value(QStringLiteral("DEGER_STR")).toString();
}
