#pragma once
#include <QString>

class TDM;

// The password change of the logged-in user, apart from its window.

enum class TSifreDegisSonucu { Degisti, EskiSifreHatali, AyniSifre, BosSifre, FarkliSifre };

// Checks, in this order: the old password against the stored value (hash, or an empty stored value
// that only an empty old password matches), the new one differing from the old one, neither new box
// empty, both new boxes equal; then stores the hash of the new password. Nothing is written unless
// every check passes.
TSifreDegisSonucu SifreDegistir(TDM &dm, int personelRef, const QString &eski, const QString &yeni,
                                const QString &yeniTekrar);

// The message shown for a result.
QString SifreDegisMesaji(TSifreDegisSonucu sonuc);
