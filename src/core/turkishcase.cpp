#include "turkishcase.h"

namespace trtext {

QChar upperChar(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII skips Qt's tables; only "i" and "I" differ from the usual rule.
    if (u < 0x80) {
        if (u == u'i')
            return QChar(u'İ');
        if (u >= u'a' && u <= u'z')
            return QChar(char16_t(u - 32));
        return c;
    }
    if (u == u'ı')
        return QChar(u'I');
    return c.toUpper();
}

QChar lowerChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if (u == u'I')
            return QChar(u'ı');
        if (u >= u'A' && u <= u'Z')
            return QChar(char16_t(u + 32));
        return c;
    }
    if (u == u'İ')
        return QChar(u'i');
    return c.toLower();
}

quint32 collationWeight(QChar c)
{
    const char16_t u = upperChar(c).unicode();
    switch (u) {
    case u'Ç': return quint32(u'C') * 2 + 1;
    case u'Ğ': return quint32(u'G') * 2 + 1;
    case u'İ': return quint32(u'I') * 2 + 1;
    case u'Ö': return quint32(u'O') * 2 + 1;
    case u'Ş': return quint32(u'S') * 2 + 1;
    case u'Ü': return quint32(u'U') * 2 + 1;
    // Doubling leaves an odd slot after each base letter: C is 134, Ç is 135 and D is 136, so Ç
    // sorts between C and D. "i" folds to İ (147) and "ı" folds to I (146).
    default: return quint32(u) * 2;
    }
}

int compareCI(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 wa = collationWeight(a[i]);
        const quint32 wb = collationWeight(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter text sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareCIUtf8(const char *a, int alen, const char *b, int blen)
{
    bool ascii = true;
    for (int i = 0; i < alen && ascii; ++i)
        ascii = (static_cast<unsigned char>(a[i]) < 0x80);
    for (int i = 0; i < blen && ascii; ++i)
        ascii = (static_cast<unsigned char>(b[i]) < 0x80);
    // Any byte of 0x80 or above belongs to a multi-byte UTF-8 sequence, so both texts are decoded
    // and compared as strings. Otherwise each byte is one character.
    if (!ascii)
        return compareCI(QString::fromUtf8(a, alen), QString::fromUtf8(b, blen));
    const int n = std::min(alen, blen);
    for (int i = 0; i < n; ++i) {
        const quint32 wa = collationWeight(QChar(char16_t(a[i])));
        const quint32 wb = collationWeight(QChar(char16_t(b[i])));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return alen == blen ? 0 : (alen < blen ? -1 : 1);
}

} // namespace trtext

QString AnsiUpperCaseTr(const QString &s)
{
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        r[i] = trtext::upperChar(s[i]);
    return r;
}

QString AnsiLowerCaseTr(const QString &s)
{
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        r[i] = trtext::lowerChar(s[i]);
    return r;
}
