#pragma once
#include <QString>

class TDM;

// The login's work on TBL_PERSONEL, apart from its window.

inline constexpr const char *ManagerLoginId = "MANAGER";

// The MANAGER account's initial password: the environment variable VEMO_MANAGER_INITIAL_PASSWORD,
// else the build setting (empty by default: no password).
QString YoneticiIlkSifresi();

// Preparing the login: MANAGER's LOGIN_STATE set back to 0 (audited); the MANAGER account appended
// when nobody may log in. Returns the user code to pre-fill: the one account that may log in, or empty.
// A password is never pre-filled.
QString LoginHazirla(TDM &dm);

enum class TGirisSonucu { Basarili, KullaniciBulunamadi, HataliSifre };

// Checks a user code (upper-cased the Turkish way) and password among the accounts that may log in
// (LOGIN_STATE 0 or 1). On success fills the current user and SekmeliGosterim, and replaces a clear-
// text password left by an earlier installation with its hash.
TGirisSonucu GirisKontrol(TDM &dm, const QString &userCode, const QString &password);

// MANAGER logged in without a password (which any password matches).
bool SifresizYonetici();
// The audit entry of MANAGER going on without setting a password when asked to.
void SifresizYoneticiKaydi(TDM &dm);

// The text the login shows for a failed check.
QString GirisMesaji(TGirisSonucu sonuc);
