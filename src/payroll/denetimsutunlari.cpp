/*
 * Stamps a row's audit columns with the current user and a single reading of the server time.
 */
#include "denetimsutunlari.h"

#include "data/currentuser.h"
#include "data/dm.h"

void DenetimSutunlariniYaz(TQuery &q, bool yeniKayit)
{
    // The clock is read once, so a new row's creation and update times are equal.
    const QDateTime now = DM->ServerNow();
    if (yeniKayit) {
        q.SetValue(QStringLiteral("KAYIT_DURUM"), 0);
        q.SetValue(QStringLiteral("KAYIT_APERSONEL_REF"), CurrentUser.Ref);
        q.SetValue(QStringLiteral("KAYIT_ATRH"), now);
    }
    q.SetValue(QStringLiteral("KAYIT_UPERSONEL_REF"), CurrentUser.Ref);
    q.SetValue(QStringLiteral("KAYIT_UTRH"), now);
}
