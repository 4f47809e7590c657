#pragma once
#include <QString>

// Turkish letter case: i <-> İ and ı <-> I, every other letter by its own simple case mapping.
// QString::toUpper/toLower and toCaseFolded are wrong for Turkish text and must not be used on it.

QString AnsiUpperCaseTr(const QString &s);
QString AnsiLowerCaseTr(const QString &s);

namespace trtext {

QChar upperChar(QChar c);
QChar lowerChar(QChar c);

// Sort weight of one character as a Turkish case-insensitive, accent-sensitive collation sees it:
// case folded to upper, and Ç Ğ İ Ö Ş Ü placed right after C G I O S U.
quint32 collationWeight(QChar c);

// Three-way comparison under that collation (negative, 0, positive).
int compareCI(QStringView a, QStringView b);

// Compares only by code unit when both are plain ASCII; a fast path for the common case.
int compareCIUtf8(const char *a, int alen, const char *b, int blen);

} // namespace trtext
