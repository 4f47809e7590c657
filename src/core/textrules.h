#pragma once
#include <QString>

// Text rules for names, e-mail addresses and file names. Letter case always follows the Turkish rule.

// Normalises a personal or company name. Modes: 1 title case, 2 upper case, 3 lower case,
// 4 title case with the last word (the surname) in capitals. Any other mode only trims the name
// and reduces double blanks.
QString IsimDuzelt(const QString &name, int mode);

// Cleans one or more e-mail addresses (separated by ";", ",", blanks or line breaks) and joins them
// with ";". Empty items keep their place.
QString EPostaDuzelt(const QString &addresses);

// The text in Turkish upper case reduced to A-Z and 0-9; Turkish and a few Western letters are
// written with their plain Latin form, everything else is dropped.
QString StrTemizle(const QString &text);

// The name with the characters a file name cannot hold replaced by "_".
QString DosyaAdiDuzelt(const QString &name);

template <typename T>
T IIf(bool condition, const T &ifTrue, const T &ifFalse)
{
    return condition ? ifTrue : ifFalse;
}
