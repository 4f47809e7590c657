#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

// Rounding works on the decimal a double stands for: halves go away from zero even when the binary
// value lies just below the half.
TEST(Rounding, DecimalHalvesAwayFromZero)
{
    struct Row { double x; int decimals; double expected; };
    const Row rows[] = {
        {1 * 3577.50 / 100, 2, 35.78},   // 35.77499999… in binary
        {15.5 * 6471.00 / 100, 2, 1003.01}, // 1003.00499999… in binary
        {-1 * 3577.50 / 100, 2, -35.78},
        {1.005, 2, 1.01},
        {2.675, 2, 2.68},
        {0.125, 2, 0.13},
        {35.7749, 2, 35.77},
        {35.774999999, 2, 35.77},
        {0.759 * 30000 / 100, 2, 227.70},
        {((30 * 119.55) * 15 / 100) * 85 / 100, 2, 457.28},
        {1000.123456, 4, 1000.1235},
        {1000.123456 / 8, 4, 125.0154},
        {0.123456 * 1000, 4, 123.456},
        {100.0 / 10, 4, 10},
        {0.004999, 2, 0},
        {-0.005, 2, -0.01},
        {0, 2, 0},
        {123456789012.345, 2, 123456789012.35},
        {1e20, 2, 1e20},
    };
    for (const Row &r : rows)
        EXPECT_EQ(RoundDecimal(r.x, r.decimals), r.expected) << std::scientific << r.x << " to " << r.decimals;
    EXPECT_EQ(rnd2(1 * 3577.50 / 100), 35.78);
    EXPECT_EQ(rnd4(0.00005), 0.0001);
    EXPECT_TRUE(std::isnan(rnd2(std::nan(""))));
}

// The binary rule p × Int(x / p + 0.5), divided in extended precision, loses the kuruş in exactly these
// cases; everywhere else both agree.
TEST(Rounding, DiffersFromTheBinaryRuleOnlyAtDecimalHalves)
{
    const auto binaryRule = [](double x) { return double(0.01L * std::trunc(x / 0.01L + 0.5L)); };
    if (sizeof(long double) > sizeof(double)) {
        EXPECT_NEAR(binaryRule(1 * 3577.50 / 100), 35.77, 1e-9);
        EXPECT_NEAR(binaryRule(15.5 * 6471.00 / 100), 1003.00, 1e-9);
    }
    for (int cents = -100000; cents <= 100000; cents += 7) {
        const double v = cents / 100.0 + 0.001; // nowhere near a half
        EXPECT_EQ(rnd2(v), std::round(v * 100) / 100) << v;
    }
}

// Every decimal half, as the double nearest to it, rounds up; a hair below it rounds down.
TEST(Rounding, EveryDecimalHalfOfAnyMagnitude)
{
    struct Range { long long from, to, step; int decimals; };
    const Range ranges[] = {
        {0, 2000000, 7, 2},
        {100000000, 100300000, 13, 2},
        {99999999000000, 99999999100000, 11, 2}, // up to 999 billion
        {0, 3000000, 11, 4},
    };
    for (const Range &range : ranges) {
        const double scale = range.decimals == 2 ? 100 : 10000;
        for (long long n = range.from; n < range.to; n += range.step) {
            const double half = (2 * n + 1) / (2 * scale);
            ASSERT_EQ(RoundDecimal(half, range.decimals), (n + 1) / scale) << n;
            ASSERT_EQ(RoundDecimal(-half, range.decimals), -(n + 1) / scale) << n;
            if (half < 1e7) // 1e-13 below is still above the 15th digit's noise and below a hundredth of a unit
                ASSERT_EQ(RoundDecimal(half * (1 - 1e-13), range.decimals), n / scale) << n;
        }
    }
}
