/*
 * Reads and writes one TBL_PERSONEL row's menu rights for the rights screen. Yaz merges the edited
 * lines with the stored ones using MenuYetkiSatirlari and MenuYetkiMetni, then writes LOGIN_MENU
 * in a single audited update.
 */
#include "menuyetkikaydi.h"
#include "personelkurallari.h"

#include "data/dm.h"

#include <QSet>

std::optional<TMenuYetkiKaydi> TMenuYetkiKaydi::Oku(TDM &dm, int personelRef)
{
    auto q = dm.OpenSQL(QStringLiteral("select ADI, SOYADI, LOGIN_ID, LOGIN_STATE, LOGIN_MENU from TBL_PERSONEL where ")
                        + AnahtarKosulu(personelRef));
    if (q->IsEmpty())
        return std::nullopt;
    q->First();
    // LOGIN_STATE stays a QVariant, so a NULL state can be told apart from 0.
    return TMenuYetkiKaydi{q->AsString(QStringLiteral("ADI")), q->AsString(QStringLiteral("SOYADI")),
                           q->AsString(QStringLiteral("LOGIN_ID")), q->Value(QStringLiteral("LOGIN_STATE")),
                           q->AsString(QStringLiteral("LOGIN_MENU"))};
}

void TMenuYetkiKaydi::Yaz(TDM &dm, int personelRef, const QList<TMenuYetkiSatiri> &lines)
{
    // The screen lists only the actions the editing manager can see; the stored lines of the others
    // stay as they were.
    QSet<QString> listed;
    for (const TMenuYetkiSatiri &l : lines)
        listed.insert(l.Name.toUpper());
    QList<TMenuYetkiSatiri> all = lines;
    // When the row is missing, nothing is added and only the edited lines are written.
    if (const std::optional<TMenuYetkiKaydi> stored = Oku(dm, personelRef))
        for (const TMenuYetkiSatiri &l : MenuYetkiSatirlari(stored->LOGIN_MENU))
            if (!listed.contains(l.Name.toUpper()))
                all.append(l);
    const QString text = MenuYetkiMetni(all);
    // When no line has state -1 or 1, the text is empty and is stored as NULL.
    dm.KayitGuncelle(*dm.Personel, AnahtarKosulu(personelRef), {text.isEmpty() ? QVariant() : QVariant(text)},
                     {QStringLiteral("LOGIN_MENU")});
}
