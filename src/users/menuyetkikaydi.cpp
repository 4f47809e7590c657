#include "menuyetkikaydi.h"
#include "personelkurallari.h"

#include "data/dm.h"

std::optional<TMenuYetkiKaydi> TMenuYetkiKaydi::Oku(TDM &dm, int personelRef)
{
    auto q = dm.OpenSQL(QStringLiteral("select ADI, SOYADI, LOGIN_ID, LOGIN_STATE, LOGIN_MENU from TBL_PERSONEL where ")
                        + AnahtarKosulu(personelRef));
    if (q->IsEmpty())
        return std::nullopt;
    q->First();
    return TMenuYetkiKaydi{q->AsString(QStringLiteral("ADI")), q->AsString(QStringLiteral("SOYADI")),
                           q->AsString(QStringLiteral("LOGIN_ID")), q->Value(QStringLiteral("LOGIN_STATE")),
                           q->AsString(QStringLiteral("LOGIN_MENU"))};
}

void TMenuYetkiKaydi::Yaz(TDM &dm, int personelRef, const QList<TMenuYetkiSatiri> &lines)
{
    const QString text = MenuYetkiMetni(lines);
    dm.KayitGuncelle(*dm.Personel, AnahtarKosulu(personelRef), {text.isEmpty() ? QVariant() : QVariant(text)},
                     {QStringLiteral("LOGIN_MENU")});
}
