/*
 * Assigns payroll roles to earnings 1..15 by searching their names: attendance fee, meal and
 * family allowance by lowercase ASCII substrings, the two child allowances by uppercase patterns
 * with Turkish letters. Each later match overwrites an earlier one.
 */
#include "kazancrolleri.h"

#include "turkishcase.h"

#include <initializer_list>

namespace {

// Only A–Z are lowered: "AİLE" stays "aİle" and is not the family allowance.
QString asciiLower(const QString &s)
{
    // Adding 32 moves A–Z to a–z; every other character, Turkish letters included, is left as it
    // is.
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return r;
}

bool containsAny(const QString &text, std::initializer_list<const char16_t *> parts)
{
    for (const char16_t *p : parts)
        if (text.contains(QStringView(p)))
            return true;
    return false;
}

} // namespace

TKazancRolleri KazancRolleriBul(const QString (&names)[16])
{
    TKazancRolleri r;
    for (int i = 1; i <= 15; ++i) {
        const QString lower = asciiLower(names[i]);
        const QString upper = AnsiUpperCaseTr(names[i]);
        // The tests are independent, so one name can fill several roles at once.
        if (lower.contains(u"huzur"))
            r.Huzur = i;
        if (lower.contains(u"yemek"))
            r.Yemek = i;
        if (lower.contains(u"aile"))
            r.Aile = i;
        // Matched against the uppercase form, so the patterns are written in capitals.
        if (containsAny(upper, {u"ÇOCUK 1", u"ÇOCUK K", u"K.ÇOCUK", u"K. ÇOCUK", u"KÜÇÜK ÇOCUK"}))
            r.KucukCocuk = i;
        if (containsAny(upper, {u"ÇOCUK 2", u"ÇOCUK B", u"B.ÇOCUK", u"B. ÇOCUK", u"BÜYÜK ÇOCUK"}))
            r.BuyukCocuk = i;
    }
    return r;
}
