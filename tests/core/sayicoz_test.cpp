#include "core/sayicoz.h"

#include <QString>
#include <gtest/gtest.h>

TEST(SayiCoz, CommaAndDotAsTheClerkMeansThem)
{
    struct Case
    {
        const char *text;
        std::optional<double> value;
    };
    const Case cases[] = {
        // the Turkish decimal comma, with and without thousands dots
        {"15,5", 15.5},
        {"1.234,56", 1234.56},
        {"1.234.567,8", 1234567.8},
        {"1,234", 1.234},
        {",5", 0.5},
        {"7,", 7},
        // a dot that cannot be a thousands separator is a decimal mark
        {"15.5", 15.5},
        {"15.25", 15.25},
        {"3.14159", 3.14159},
        {"1234.567", 1234.567}, // a first group of four digits groups nothing
        {"0.125", 0.125},       // nor does a group starting with 0
        {".5", 0.5},
        // a dot before exactly three digits groups thousands
        {"1.234", 1234},
        {"12.345", 12345},
        {"1.234.567", 1234567},
        // both marks: the last one is the decimal mark
        {"1,234.5", 1234.5},
        // signs and blanks
        {"-12", -12},
        {"-15.5", -15.5},
        {"+2,5", 2.5},
        {"  42 ", 42},
        {"0", 0},
        // no number
        {"", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.23,5", std::nullopt},
        {"12.34.567", std::nullopt},
        {"1.234.", std::nullopt},
        {"1,234,567.8", 1234567.8},
        {"1.2.3", std::nullopt},
        {"12a", std::nullopt},
        {"1e5", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<double> v = SayiCoz(QString::fromLatin1(c.text));
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v)
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
    }
}
