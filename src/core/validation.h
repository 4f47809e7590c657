#pragma once
#include <QString>

// Checks of Turkish identity numbers and IBANs. They never throw: bad input is simply not valid.

// 11 digits, not zero, with the two check digits of the identity-number rule.
bool TCKimlikGecerli(const QString &text);

// The ISO 7064 MOD 97-10 check of an IBAN; blanks and a leading "IBAN" are ignored. Length and
// country format are not checked.
bool IBANGecerli(const QString &text);
