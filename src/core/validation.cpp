/*
 * Checks Turkish identity numbers and IBANs by their check-digit arithmetic and returns false for
 * any malformed input.
 */
#include "validation.h"

namespace {

bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digitAt(const QString &s, int i)
{
    return s[i].unicode() - u'0';
}

// The number of an IBAN character: 0-9 for digits, 10-35 for A-Z, -1 for anything else.
int ibanCharValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return -1;
}

QString asciiUpper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return r;
}

} // namespace

bool TCKimlikGecerli(const QString &text)
{
    if (text.size() != 11 || !allDigits(text) || text == QStringLiteral("00000000000"))
        return false;
    int odd = 0;
    int even = 0;
    for (int i = 0; i < 9; ++i)
        (i % 2 == 0 ? odd : even) += digitAt(text, i);
    // odd sums digits 1, 3, 5, 7 and 9, and even sums digits 2, 4, 6 and 8. The +10 brings a
    // negative 7*odd-even into 0-9. For "10000000146": odd is 2, even is 0, d10 is 4 and d11 is 6.
    const int d10 = ((7 * odd - even) % 10 + 10) % 10;
    const int d11 = (odd + even + d10) % 10;
    return digitAt(text, 9) == d10 && digitAt(text, 10) == d11;
}

bool IBANGecerli(const QString &text)
{
    // IBANs are written in Latin letters: plain ASCII upper case, so "i" does not turn into "İ".
    QString iban = asciiUpper(text);
    iban.remove(u' ');
    const qsizetype prefix = iban.indexOf(QStringLiteral("IBAN"));
    if (prefix >= 0)
        iban.remove(prefix, 4);
    // The first four characters move to the end before the remainder is taken.
    iban = iban.mid(4) + iban.left(4);
    int remainder = 0;
    for (QChar c : iban) {
        const int v = ibanCharValue(c);
        if (v < 0)
            return false;
        // A letter counts as two digits (A is 10), so the remainder is multiplied by 100. Keeping
        // it below 97 at each step stops long input from overflowing. An empty text leaves 0 and
        // fails.
        remainder = (v < 10 ? remainder * 10 + v : remainder * 100 + v) % 97;
    }
    return remainder == 1;
}
