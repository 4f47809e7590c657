#include "rounding.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double pow10Table[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t ipow10Table[] = {1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL,
                                        100000000LL, 1000000000LL, 10000000000LL, 100000000000LL,
                                        1000000000000LL, 10000000000000LL, 100000000000000LL,
                                        1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
                                        1000000000000000000LL};

// The 15 significant digits of ax as an integer D and its exponent: ax ≈ D × 10^(exponent − 14).
// One correctly rounded product, so D is exact for any ax that stands for a decimal of up to 15 digits.
bool fifteenDigits(double ax, std::int64_t &digits, int &exponent)
{
    int e = int(std::floor(std::log10(ax)));
    const int k = 14 - e;
    if (k < 0 || k > 22)
        return false;
    double d = std::nearbyint(ax * pow10Table[k]);
    if (d >= 1e15) { // log10 rounded up to the next power, or the digits carried over
        d = std::nearbyint(d / 10);
        ++e;
    } else if (d < 1e14) {
        if (k + 1 > 22)
            return false;
        d = std::nearbyint(ax * pow10Table[k + 1]);
        --e;
    }
    digits = std::int64_t(d);
    exponent = e;
    return true;
}

// Rounds |x| × 10^decimals as the 15-significant-digit decimal of |x|, exactly, in integers.
double roundedUnitsFromDecimal(double ax, int decimals)
{
    std::int64_t digits = 0;
    int exponent = 0;
    if (!fifteenDigits(ax, digits, exponent)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.14e", ax); // d.dddddddddddddde±XX, correctly rounded
        const char *p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                digits = digits * 10 + (*p - '0');
        exponent = std::atoi(p + 1);
    }
    // value × 10^decimals = digits × 10^shift
    const int shift = exponent - 14 + decimals;
    if (shift >= 0)
        return double(digits) * pow10Table[shift];
    if (shift < -16)
        return 0; // far below half a unit
    const std::int64_t divisor = ipow10Table[-shift];
    std::int64_t units = digits / divisor;
    if (2 * (digits % divisor) >= divisor)
        ++units;
    return double(units);
}

} // namespace

double RoundDecimal(double x, int decimals)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    const double scale = pow10Table[decimals];
    const double ax = std::fabs(x);
    const double y = ax * scale;
    if (!(y < 1e15))
        return x; // no digit left to round at this size
    // Fast path: when y is clearly away from a half, the 15-digit decimal of x rounds the same way.
    // The decimal differs from y by at most about 5e-15 relative; 1e-14 leaves a margin.
    const double whole = std::floor(y);
    const double fraction = y - whole;
    double units;
    if (std::fabs(fraction - 0.5) > y * 1e-14)
        units = fraction > 0.5 ? whole + 1 : whole;
    else
        units = roundedUnitsFromDecimal(ax, decimals);
    const double r = units / scale;
    return x < 0 ? -r : r;
}
