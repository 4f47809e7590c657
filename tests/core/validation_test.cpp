/*
 * Checks the national identity number and IBAN validators against known good values and altered
 * copies.
 */
#include "core/validation.h"

#include <gtest/gtest.h>

// Only exactly eleven digits with matching check digits pass. Changing either of the last two
// digits fails, and so does an all-zero number. Signs, blanks and letters are not stripped.
TEST(TCKimlikGecerli, CheckDigits)
{
    struct Case { const char *text; bool valid; };
    const Case cases[] = {
        {"10000000146", true},
        {"10000000145", false},
        {"10000000156", false},
        {"1000000014", false},   // 10 digits
        {"100000001460", false}, // 12 digits
        {"00000000000", false},
        {"1000000014a", false},
        {"-1000000014", false},
        {" 1000000014", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TCKimlikGecerli(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// Ten digits fail whatever their value, including the first ten digits of a valid number.
TEST(TCKimlikGecerli, AnyTenDigitNumberIsInvalid)
{
    for (const char *text : {"1234567890", "9999999999", "1000000014"})
        EXPECT_FALSE(TCKimlikGecerli(QString::fromLatin1(text))) << text;
}

// Blanks and a leading "IBAN" word are ignored, and letters may be lower case. Dashes and
// non-Latin letters fail, and a changed last digit breaks the mod-97 check.
TEST(IBANGecerli, Mod97Check)
{
    struct Case { const char *text; bool valid; };
    const Case cases[] = {
        {"TR33 0006 1005 1978 6457 8413 26", true},
        {"TR33 0006 1005 1978 6457 8413 27", false},
        {"TR330006100519786457841326", true},
        {"tr33 0006 1005 1978 6457 8413 26", true},
        {"IBAN TR33 0006 1005 1978 6457 8413 26", true},
        {"GB82 WEST 1234 5698 7654 32", true},
        {"TR33-0006-1005-1978-6457-8413-26", false}, // "-" is not a digit
        {"TR33 0006 1005 1978 6457 8413 2Ş", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IBANGecerli(QString::fromUtf8(c.text)), c.valid) << c.text;
}
