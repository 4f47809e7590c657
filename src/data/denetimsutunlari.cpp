/*
 * Fills the five audit columns under one rule that works with any row source. The TQuery overload
 * adapts a query's current row to the generic form through two callbacks.
 */
#include "denetimsutunlari.h"
#include "query.h"

void DenetimSutunlariniDoldur(bool yeniSatir, TDenetimKipi kip, int kullaniciRef, const QDateTime &zaman,
                              const std::function<bool(const QString &)> &bos,
                              const std::function<void(const QString &, const QVariant &)> &yaz)
{
    // An invalid QVariant writes NULL into the user columns when nobody is logged in.
    const QVariant kullanici = kullaniciRef > 0 ? QVariant(kullaniciRef) : QVariant();
    auto doldur = [&](const QString &alan, const QVariant &deger, bool herZaman) {
        // A column is written when the mode forces it, or when it is still empty.
        if (herZaman || bos(alan))
            yaz(alan, deger);
    };
    // Traced: under BosOlanlar both flags are false, so all five columns are filled only where
    // empty. Under SonDegisiklik a new row gets all five written. A changed row always gets the
    // change columns and gets the creation columns only where empty.
    const bool degisiklik = kip == TDenetimKipi::SonDegisiklik;
    const bool olusturma = degisiklik && yeniSatir;
    doldur(QStringLiteral("KAYIT_DURUM"), 0, olusturma);
    doldur(QStringLiteral("KAYIT_APERSONEL_REF"), kullanici, olusturma);
    doldur(QStringLiteral("KAYIT_ATRH"), zaman, olusturma);
    doldur(QStringLiteral("KAYIT_UPERSONEL_REF"), kullanici, degisiklik);
    doldur(QStringLiteral("KAYIT_UTRH"), zaman, degisiklik);
}

void DenetimSutunlariniDoldur(TQuery &q, TDenetimKipi kip, int kullaniciRef, const QDateTime &zaman)
{
    // Columns the table lacks are neither empty nor filled.
    DenetimSutunlariniDoldur(
        q.State() == TDataSetState::Insert, kip, kullaniciRef, zaman,
        [&q](const QString &alan) { return q.HasField(alan) && q.IsNull(alan); },
        [&q](const QString &alan, const QVariant &deger) {
            // The empty test already answers false for a missing column, but a forced write skips
            // it, so the check is repeated here.
            if (q.HasField(alan))
                q.SetValue(alan, deger);
        });
}
