/*
 * Writes amounts out in words: Turkish by walking the decimal digits of the whole part, English by
 * peeling billions, millions and thousands off a double. The money variants split the amount once
 * into whole units and hundredths and write each part separately, followed by its unit. Every
 * amount function raises VemoError on a non-finite amount, through requireFinite directly or
 * through splitHundredths. TarihFarkStr counts whole months forward from a date and leaves the
 * remainder as days.
 */
#include "inwords.h"

#include "verror.h"

#include <cmath>

namespace {

// Indexed by a single digit 0..9; index 0 is empty, so a zero digit adds nothing to the text.
const char16_t *const trOnes[] = {u"", u"Bir", u"İki", u"Üç", u"Dört", u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t *const trTens[] = {u"", u"On", u"Yirmi", u"Otuz", u"Kırk", u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};

// Covers 0..19 because eleven to nineteen are single English words; enTens is indexed by the tens
// digit alone.
const char *const enOnes[] = {"",        "One",     "Two",       "Three",    "Four",
                              "Five",    "Six",     "Seven",     "Eight",    "Nine",
                              "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                              "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char *const enTens[] = {"", "Ten", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// The scale word after the ones place of a group, by the number of digits that follow it.
QString trScaleWord(qsizetype digitsAfter)
{
    // digitsAfter counts from the ones digit of a group, so only multiples of three name a scale;
    // any other count, and any count above 15, gives an empty word.
    switch (digitsAfter) {
    case 3: return QStringLiteral("bin");
    case 6: return QStringLiteral("milyon");
    case 9: return QStringLiteral("milyar");
    case 12: return QStringLiteral("trilyon");
    case 15: return QStringLiteral("katrilyon");
    default: return QString();
    }
}

void requireFinite(double amount)
{
    if (!std::isfinite(amount))
        throw VemoError(QStringLiteral("Geçersiz tutar yazıya çevrilemez."));
}

// The whole part of a non-negative amount as decimal digits ("" for zero).
QString wholeDigits(double amount)
{
    // Fixed notation with no decimals writes every digit of a large amount without an exponent:
    // 1234.9 gives "1234".
    const QString digits = QString::number(std::trunc(amount), 'f', 0);
    return digits == u"0" ? QString() : digits;
}

bool groupIsZero(const QString &digits, qsizetype onesIndex)
{
    // Checks the up to three digits of the group ending at onesIndex; the max keeps a short
    // leading group from reading before the string: in "12000" with onesIndex 1, only digits 0 and
    // 1 are checked.
    for (qsizetype i = std::max<qsizetype>(0, onesIndex - 2); i <= onesIndex; ++i)
        if (digits[i] != u'0')
            return false;
    return true;
}

// "1000" is "bin", not "Birbin": a leading 1 of the thousands stands alone unless tens or hundreds
// come before it in the same group.
bool dropsOneBeforeThousand(const QString &digits, qsizetype i)
{
    // i == 0 is a number that starts with a lone 1 in the thousands ("1000"); the other case is a
    // group "001", as in "1001000", which gives "Birmilyonbin". In "21000" neither holds, so
    // "YirmiBirbin" stays.
    return digits[i] == u'1' && (i == 0 || (i >= 2 && digits[i - 1] == u'0' && digits[i - 2] == u'0'));
}

QString englishBelowThousand(int n)
{
    QString r;
    // The hundreds digit picks the ones word, so 300 gives "Three Hundred "; each piece ends in a
    // blank that the caller trims at the end.
    if (n >= 100)
        r += QLatin1String(enOnes[n / 100]) + QStringLiteral(" Hundred ");
    const int lastTwo = n % 100;
    // Below 20 a single word; from 20 the tens word plus a hyphenated ones word, so 47 gives
    // "Forty-Seven ".
    if (lastTwo >= 1 && lastTwo <= 19) {
        r += QLatin1String(enOnes[lastTwo]) + u' ';
    } else if (lastTwo >= 20) {
        r += QLatin1String(enTens[lastTwo / 10]);
        if (lastTwo % 10 != 0)
            r += u'-' + QLatin1String(enOnes[lastTwo % 10]);
        r += u' ';
    }
    return r;
}

QString englishWords(double whole)
{
    // Largest scale first; floor gives the count and rest keeps the remainder. 2,003,015 skips
    // billions, writes 2 millions and 3 thousands, and leaves 15 for the last line.
    static const struct { double size; const char *name; } scales[] = {
        {1e9, "Billion"}, {1e6, "Million"}, {1e3, "Thousand"}};
    QString r;
    double rest = whole;
    for (const auto &scale : scales) {
        const double count = std::floor(rest / scale.size);
        rest -= count * scale.size;
        if (count <= 0)
            continue;
        // More than 999 billions: the count itself is written in words.
        r += (count < 1000 ? englishBelowThousand(int(count)) : englishWords(count))
             + QLatin1String(scale.name) + u' ';
    }
    // rest is below 1000 here; zero adds nothing.
    r += englishBelowThousand(int(rest));
    return r;
}

// An amount split into whole units and hundredths after one rounding to the hundredth, so a carry
// reaches the whole part (99.999 is 100 and no hundredths) and large amounts keep their last digit.
struct Split
{
    double whole;
    int hundredths;
};

Split splitHundredths(double amount)
{
    requireFinite(amount);
    // One rounding on hundredths: 5.678 gives 567.8, rounded to 568, so 5 whole units and 68
    // hundredths.
    const double total = std::round(amount * 100);
    const double whole = std::trunc(total / 100);
    // abs keeps hundredths non-negative for a negative amount: -1.25 gives total -125, whole -1,
    // hundredths 25.
    return {whole, int(std::abs(total - whole * 100))};
}

} // namespace

QString Yaziyla(double amount)
{
    requireFinite(amount);
    if (amount < 0)
        throw VemoError(QStringLiteral("Negatif tutar (%1) yazıya çevrilemez.").arg(amount, 0, 'f', 2));
    const QString digits = wholeDigits(amount);
    QString r;
    // Digits are read left to right; after is how many digits follow, and after % 3 is the place
    // within its group: 2 hundreds, 1 tens, 0 ones.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int d = digits[i].unicode() - u'0';
        const qsizetype after = digits.size() - 1 - i;
        switch (after % 3) {
        case 2:
            // A hundreds digit of 1 is written "yüz" alone, not "Biryüz"; a zero writes nothing.
            if (d != 1)
                r += QString::fromUtf16(trOnes[d]);
            if (d != 0)
                r += QStringLiteral("yüz");
            break;
        case 1:
            r += QString::fromUtf16(trTens[d]);
            break;
        default:
            r += QString::fromUtf16(trOnes[d]);
            // chop(3) removes the three-letter "Bir" just appended when the lone 1 of the
            // thousands stands by itself.
            if (after == 3 && dropsOneBeforeThousand(digits, i))
                r.chop(3);
            // The scale word follows only a group with a non-zero digit, so "1000000" gives
            // "Birmilyon" without a "bin".
            if (after > 0 && !groupIsZero(digits, i))
                r += trScaleWord(after);
            break;
        }
    }
    return r;
}

QString YaziylaEn(double amount)
{
    requireFinite(amount);
    const double whole = std::trunc(amount);
    // Truncation goes toward zero, so -0.5 is "zero" as well.
    if (whole == 0)
        return QStringLiteral("zero");
    if (whole < 0)
        return QStringLiteral("negative ") + YaziylaEn(-whole);
    return englishWords(whole).replace(QStringLiteral("  "), QStringLiteral(" ")).trimmed();
}

QString YaziylaPara(const QString &currency, const QString &hundredthUnit, double amount)
{
    if (amount < 0)
        return Yaziyla(amount); // its error names the amount
    const Split s = splitHundredths(amount);
    // Each part is written in words on its own, and the hundredths appear only when not zero:
    // 12.50 gives the words of 12, the currency, the words of 50 and the hundredth unit.
    QString r = Yaziyla(s.whole) + u' ' + currency;
    if (s.hundredths > 0)
        r += u' ' + Yaziyla(s.hundredths) + u' ' + hundredthUnit;
    return r;
}

QString YaziylaParaEn(const QString &currency, const QString &hundredthUnit, double amount)
{
    const Split s = splitHundredths(amount);
    // Negative amounts pass here: the whole part gets "negative " while the hundredths from Split
    // stay positive.
    QString r = YaziylaEn(s.whole) + u' ' + currency;
    if (s.hundredths > 0)
        r += u' ' + YaziylaEn(s.hundredths) + u' ' + hundredthUnit;
    return r;
}

QString YaziylaTL(double amount)
{
    return YaziylaPara(QStringLiteral("TL"), QStringLiteral("Kr"), amount);
}

QString YaziylaUSD(double amount)
{
    return YaziylaPara(QStringLiteral("USD"), QStringLiteral("Cent"), amount);
}

QString TarihFarkStr(const QDate &today, const QDate &date)
{
    if (!today.isValid() || !date.isValid())
        return QString();
    // Steps one month at a time while the next step still lands before today; the rest up to today
    // is days. From 15 January to 20 March: 2 months, then 5 days, giving "0 Yıl 2 Ay 5 Gün". From
    // 15 January to 15 February the loop stops at once and gives 0 months and 31 days.
    int months = 0;
    QDate reached = date;
    while (reached.addMonths(1) < today) {
        reached = reached.addMonths(1);
        ++months;
    }
    const qint64 days = reached.daysTo(today);
    return QStringLiteral("%1 Yıl %2 Ay %3 Gün").arg(months / 12).arg(months % 12).arg(days).trimmed();
}
