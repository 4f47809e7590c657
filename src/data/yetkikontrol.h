#pragma once
#include <QList>
#include <QString>

struct TCurrentUser;

// An action of a window as the rights see it. The screens copy their actions into such a list, let
// the rights decide, and copy Visible and Enabled back.
struct TYetkiEylem
{
    QString Name;     // component name, e.g. "ActionSicil"
    int Tag = 0;      // -1: always available
    bool Visible = true;
    bool Enabled = true;
};

// Rights states of the menu lines and of TBL_YETKI rows.
enum TYetkiDurum { ydGizle = -1, ydVarsayilan = 0, ydGoster = 1 };

// Kinds of TBL_PERSONEL rows that carry rights (TIP), in the order their layers are applied.
enum TYetkiKatman { ykHerkes = 5, ykRol = 3, ykKullanici = 1 };

// One line of a LOGIN_MENU text.
struct TMenuYetkiSatiri
{
    QString Name;
    int Durum = ydGoster;
};

// Positional right: code c is character c mod 1000 (from 1) of right string c div 1000 (1 YETKI1,
// 2 YETKI2), granted when it is "1". Managers pass unless ignoreManager.
bool PozisyonYetkili(const TCurrentUser &user, int code, bool ignoreManager = false);

// The lines of a LOGIN_MENU text (CR LF separated): the name before the first "~" (the whole line
// without one, which then counts as state 1), the state from at most 10 characters after it
// (-1 when not a number).
QList<TMenuYetkiSatiri> MenuYetkiSatirlari(const QString &loginMenu);

// Before any layer: actions tagged -1, and every action of a manager, available; the rest hidden.
void MenuYetkiBaslat(QList<TYetkiEylem> &actions, bool isManager);
// One layer of menu rights: -1 hides and disables, 1 shows and enables; other states and names that
// are not actions leave everything as it was. Names compare without letter case.
void MenuYetkiUygula(QList<TYetkiEylem> &actions, const QString &loginMenu);

// One screen-rights row of TBL_YETKI.
struct TFormYetkiSatiri
{
    QString YetkiAdi;
    int Durum = ydVarsayilan;
};
// One layer of screen rights: -1 disables, 1 enables, anything else leaves the action alone.
// Visibility is never touched.
void FormYetkiUygula(QList<TYetkiEylem> &actions, const QList<TFormYetkiSatiri> &rows);
