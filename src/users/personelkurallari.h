#pragma once
#include "data/listesorgusu.h"
#include "data/qondm.h"
#include "data/yetkikontrol.h"

#include <QList>
#include <QString>
#include <array>

class TDM;

// Rules of the user records (TBL_PERSONEL), apart from their windows.

// Kinds of rows (TIP) and their texts in the user list.
enum TPersonelTip { ptKullanici = 1, ptRol = 3, ptHerkes = 5 };
QString PersonelTipMetni(int tip);

// YETKI1 with its first four positions set from the check boxes ("1" / "0"); a shorter text is padded
// with "0" first, and what follows position 4 is kept.
QString YetkiKonumlariYaz(const QString &yetki1, const std::array<bool, 4> &checks);
// The first four positions of YETKI1 as check boxes ("1" checked).
std::array<bool, 4> YetkiKonumlariOku(const QString &yetki1);

// Whether another row (REF different from `ref`) already has this value in `field` (LOGIN_ID,
// KISALTMA). Letters compare the Turkish way without case, blanks around the value do not count;
// an empty value is never taken.
bool PersonelDegeriKullanilmis(TDM &dm, const QString &field, const QString &value, int ref);

// LOGIN_MENU rebuilt from the lines in their order: one "name~state" line for every state -1 or 1,
// none for 0, separated by CR LF.
QString MenuYetkiMetni(const QList<TMenuYetkiSatiri> &lines);

// The user list: every row with its role's name (ROL_ADI), without the password hash, the pictures
// and the menu rights; searched by name and abbreviation, by key.
listesorgusu::Tanim PersonelListesiTanimi();

// The roles a user can belong to, by name, after "<Seçilmemiş>".
QList<TListeOgesi> KullaniciGruplari(TDM &dm);

// Whether a row other than `ref` is the everybody row already.
bool HerkesKaydiVar(TDM &dm, int ref);

// Stores the theme the user chose last (SON_TEMA_ADI).
void SonTemaKaydet(TDM &dm, int personelRef, const QString &temaAdi);
