#pragma once
#include <QString>

// The passwords kept in TBL_PARAM (accounting database, SMS account) are stored enciphered with the
// installation's settings cipher, marked by a leading "ENC:". A value without the mark was left in
// clear by an earlier installation and is read as it is; it is enciphered at the next save.

inline constexpr const char *ParamSifreIsareti = "ENC:";

// The stored form of a password: empty for an empty one, otherwise the mark and the cipher text.
QString ParamSifreSakla(const QString &plain);

// The password of a stored form. A marked value that does not decipher under this installation's
// pass phrase gives an empty password and *ok false.
QString ParamSifreCoz(const QString &stored, bool *ok = nullptr);

bool ParamSifreSifreliMi(const QString &stored);
