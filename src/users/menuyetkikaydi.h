#pragma once
#include "data/yetkikontrol.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class TDM;

// The menu rights of one row of TBL_PERSONEL (user, role or everybody) as the rights screen edits
// them, with the values it shows beside them.
struct TMenuYetkiKaydi
{
    QString ADI;
    QString SOYADI;
    QString LOGIN_ID;
    QVariant LOGIN_STATE;
    QString LOGIN_MENU;

    // Nothing when the row does not exist.
    static std::optional<TMenuYetkiKaydi> Oku(TDM &dm, int personelRef);
    // Stores LOGIN_MENU rebuilt from the lines (see MenuYetkiMetni) and the stored lines of actions not
    // among them; no line left stores null.
    static void Yaz(TDM &dm, int personelRef, const QList<TMenuYetkiSatiri> &lines);
};
