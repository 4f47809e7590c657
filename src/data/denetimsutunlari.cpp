#include "denetimsutunlari.h"
#include "query.h"

void DenetimSutunlariniDoldur(TQuery &q, TDenetimKipi kip, int kullaniciRef, const QDateTime &zaman)
{
    const bool yeni = q.State() == TDataSetState::Insert;
    const QVariant kullanici = kullaniciRef > 0 ? QVariant(kullaniciRef) : QVariant();
    auto yaz = [&q](const QString &alan, const QVariant &deger, bool herZaman) {
        if (q.HasField(alan) && (herZaman || q.IsNull(alan)))
            q.SetValue(alan, deger);
    };
    const bool degisiklik = kip == TDenetimKipi::SonDegisiklik;
    const bool olusturma = degisiklik && yeni;
    yaz(QStringLiteral("KAYIT_DURUM"), 0, olusturma);
    yaz(QStringLiteral("KAYIT_APERSONEL_REF"), kullanici, olusturma);
    yaz(QStringLiteral("KAYIT_ATRH"), zaman, olusturma);
    yaz(QStringLiteral("KAYIT_UPERSONEL_REF"), kullanici, degisiklik);
    yaz(QStringLiteral("KAYIT_UTRH"), zaman, degisiklik);
}
