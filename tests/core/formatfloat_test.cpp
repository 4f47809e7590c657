/*
 * Checks FormatFloat against rows of mask, value and expected text. A dot groups thousands and a
 * comma marks decimals, semicolons split the positive, negative and zero sections, and quoted or
 * trailing text is copied around the number.
 */
#include "core/formatfloat.h"

#include <gtest/gtest.h>

TEST(FormatFloat, Masks)
{
    struct Case
    {
        const char *format;
        double value;
        const char *expected;
    } cases[] = {
        {",0 Kayıt", 1234, "1.234 Kayıt"},
        {",0 Kayıt", 0, "0 Kayıt"},
        {",0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 0.5, "0,50"},
        {",0;-,0", -1234, "-1.234"},
        {",0;(,0)", -5, "(5)"},
        {",0;-,0;'Yok'", 0, "Yok"},
        {"0.00", 2.345, "2,35"},
        {"0.00", -0.001, "0,00"},
        {"#", 0, ""},
        {",0.##", 2.5, "2,5"},
        {"'Toplam: ',0.00 TL", 1500.5, "Toplam: 1.500,50 TL"},
        {"000", 7, "007"},
        {",0", 999999, "999.999"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected)) << c.format;
}
