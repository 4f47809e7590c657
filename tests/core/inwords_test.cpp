/*
 * Checks the number-to-words helpers and the date-span text. Yaziyla spells whole Turkish amounts
 * as capitalised words joined without blanks, and YaziylaEn spells English with blanks. The
 * currency forms add a unit name and a subunit name around the two spelled parts. TarihFarkStr
 * splits the span between two dates into years, months and days. The Turkish spellers must raise
 * VemoError on negative, NaN and infinite amounts.
 */
#include "core/inwords.h"
#include "core/verror.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of an amount and its expected spelling, shared by the Turkish and English tables.
struct AmountCase
{
    double amount;
    const char *expected;
};

} // namespace

// Zero gives empty text, and only the integer part is spelled, so 99.99 reads as ninety-nine.
// Hundred, thousand and the large units are written lower case. A lone hundred or thousand has no
// word for one before it, but a million does: 1000 is "bin" and 1000000 is "Birmilyon".
TEST(Yaziyla, TurkishWords)
{
    const AmountCase cases[] = {
        {0, ""},
        {1, "Bir"},
        {10, "On"},
        {11, "OnBir"},
        {100, "yüz"},
        {101, "yüzBir"},
        {200, "İkiyüz"},
        {1000, "bin"},
        {1001, "binBir"},
        {2000, "İkibin"},
        {11000, "OnBirbin"},
        {100000, "yüzbin"},
        {101000, "yüzBirbin"},
        {1000000, "Birmilyon"},
        {1001000, "Birmilyonbin"},
        {1234567, "BirmilyonİkiyüzOtuzDörtbinBeşyüzAltmışYedi"},
        {1000000000, "Birmilyar"},
        {1000001000000.0, "BirtrilyonBirmilyon"},
        {99.99, "DoksanDokuz"},
    };
    for (const AmountCase &c : cases)
        EXPECT_EQ(Yaziyla(c.amount), QString::fromUtf8(c.expected)) << c.amount;
}

// Only the Turkish spellers reject these amounts; the TL form rejects a negative amount as well.
TEST(Yaziyla, NegativeOrNonFiniteAmountIsAnError)
{
    for (double amount : {-1.0, -0.01, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(Yaziyla(amount), VemoError) << amount;
    EXPECT_THROW(YaziylaTL(-5), VemoError);
}

// English keeps blanks between words and hyphenates tens and units. It spells zero, and it
// prefixes a negative amount instead of failing. It has no trillion, so 1.5e12 reads as one
// thousand five hundred billion.
TEST(YaziylaEn, EnglishWords)
{
    const AmountCase cases[] = {
        {0, "zero"},
        {-15, "negative Fifteen"},
        {7, "Seven"},
        {19, "Nineteen"},
        {20, "Twenty"},
        {40, "Forty"},
        {100, "One Hundred"},
        {1234, "One Thousand Two Hundred Thirty-Four"},
        {1000000, "One Million"},
        {2000005, "Two Million Five"},
        {1001001001, "One Billion One Million One Thousand One"},
        {1500000000000.0, "One Thousand Five Hundred Billion"},
        {12.9, "Twelve"},
    };
    for (const AmountCase &c : cases)
        EXPECT_EQ(YaziylaEn(c.amount), QString::fromUtf8(c.expected)) << c.amount;
}

// A zero subunit part is left out, while a zero Turkish main part still leaves the blank and the
// unit name, as 0.29 shows. Because 99.999 reaches a whole hundred after rounding, no kuruş part
// is written.
TEST(YaziylaPara, AmountsWithCurrency)
{
    struct Case { QString result; const char *expected; };
    const Case cases[] = {
        {YaziylaTL(1250.75), "binİkiyüzElli TL YetmişBeş Kr"},
        {YaziylaTL(1250), "binİkiyüzElli TL"},
        {YaziylaTL(0.29), " TL YirmiDokuz Kr"},
        {YaziylaUSD(12.01), "Onİki USD Bir Cent"},
        {YaziylaParaEn(QStringLiteral("USD"), QStringLiteral("Cents"), 1234.56),
         "One Thousand Two Hundred Thirty-Four USD Fifty-Six Cents"},
        {YaziylaParaEn(QStringLiteral("EUR"), QStringLiteral("Cents"), 0), "zero EUR"},
        {YaziylaPara(QStringLiteral("Avro"), QStringLiteral("Sent"), 3.5), "Üç Avro Elli Sent"},
        // Rounded once to the kuruş, then split: no kuruş lost on large amounts, a carry reaches the lira.
        {YaziylaTL(1234567.89), "BirmilyonİkiyüzOtuzDörtbinBeşyüzAltmışYedi TL SeksenDokuz Kr"},
        {YaziylaTL(98765432.01), "DoksanSekizmilyonYediyüzAltmışBeşbinDörtyüzOtuzİki TL Bir Kr"},
        {YaziylaTL(0.1 + 0.2), " TL Otuz Kr"},
        {YaziylaTL(99.999), "yüz TL"},
        {YaziylaTL(19.999999999), "Yirmi TL"},
        {YaziylaParaEn(QStringLiteral("USD"), QStringLiteral("Cents"), 1048576.99),
         "One Million Forty-Eight Thousand Five Hundred Seventy-Six USD Ninety-Nine Cents"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, QString::fromUtf8(c.expected));
}

// TarihFarkStr takes today first and the start date second. Reaching the same day of the next
// month counts as 31 days, not a month. One day more counts as one month and one day.
TEST(TarihFarkStr, YearsMonthsDays)
{
    struct Case { QDate from; QDate today; const char *expected; };
    const Case cases[] = {
        {QDate(2020, 1, 15), QDate(2024, 3, 20), "4 Yıl 2 Ay 5 Gün"},
        {QDate(2024, 1, 15), QDate(2024, 2, 15), "0 Yıl 0 Ay 31 Gün"},
        {QDate(2024, 1, 15), QDate(2024, 2, 16), "0 Yıl 1 Ay 1 Gün"},
        {QDate(2024, 3, 1), QDate(2024, 3, 1), "0 Yıl 0 Ay 0 Gün"},
        {QDate(2023, 1, 31), QDate(2023, 3, 31), "0 Yıl 2 Ay 3 Gün"}, // 31 Jan, 28 Feb, 28 Mar
        {QDate(2010, 6, 1), QDate(2024, 6, 2), "14 Yıl 0 Ay 1 Gün"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TarihFarkStr(c.today, c.from), QString::fromUtf8(c.expected)) << c.from.toString(Qt::ISODate).toStdString();
    // An invalid start date yields empty text rather than an error.
    EXPECT_TRUE(TarihFarkStr(QDate(2024, 1, 1), QDate()).isEmpty());
}
