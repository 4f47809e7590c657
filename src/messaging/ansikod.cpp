/*
 * Converts text between QString and single-byte Windows-1254 in both directions. harf maps one
 * byte to its UTF-16 character. tersTablo inverts that mapping for the upper half once, and
 * AnsiKodla encodes through the inverse while AnsiCoz decodes with harf directly.
 */
#include "ansikod.h"

#include <QHash>

namespace {

// 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t ust80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// Where Windows-1254 differs from Latin-1 in the upper half: the six Turkish letters.
char16_t harf(unsigned char b)
{
    // The six listed bytes are the only overrides. The 0x80..0x9F range comes from ust80, and
    // every other byte keeps its own value as in Latin-1, so 0xC9 stays U+00C9.
    switch (b) {
    case 0xD0: return u'Ğ';
    case 0xDD: return u'İ';
    case 0xDE: return u'Ş';
    case 0xF0: return u'ğ';
    case 0xFD: return u'ı';
    case 0xFE: return u'ş';
    default: return b >= 0x80 && b < 0xA0 ? ust80[b - 0x80] : char16_t(b);
    }
}

const QHash<char16_t, char> &tersTablo()
{
    // The table is built on the first call only, and static local initialisation is thread-safe in
    // C++. Bytes for which harf gives 0 are left out, so an undefined byte can never be an
    // encoding target.
    static const QHash<char16_t, char> tablo = [] {
        QHash<char16_t, char> t;
        for (int b = 0x80; b < 0x100; ++b)
            if (const char16_t c = harf(static_cast<unsigned char>(b)))
                t.insert(c, static_cast<char>(b));
        return t;
    }();
    return tablo;
}

} // namespace

QByteArray AnsiKodla(const QString &metin)
{
    QByteArray r;
    r.reserve(metin.size());
    const auto &tablo = tersTablo();
    for (QChar c : metin) {
        // ASCII passes through unchanged. Anything else must be in the reverse table, and a
        // character with no byte, such as a CJK letter, becomes '?'.
        if (c.unicode() < 0x80)
            r += char(c.unicode());
        else
            r += tablo.value(c.unicode(), '?');
    }
    return r;
}

QString AnsiCoz(const QByteArray &bayt)
{
    QString r;
    r.reserve(bayt.size());
    for (char b : bayt) {
        // Each byte yields exactly one QChar, so the result has the same length as the input.
        // Undefined bytes become U+FFFD.
        const char16_t c = harf(static_cast<unsigned char>(b));
        r += c ? QChar(c) : QChar(QChar::ReplacementCharacter);
    }
    return r;
}
