#pragma once

#include <limits>

namespace Halvorn::MiniJSON {

// The number conversions scale by powers of ten in x87 extended precision:
// with its 64-bit significand every power up to 1e27 (5^27 < 2^63) is exact,
// so one product or quotient is rounded once.
inline constexpr bool kHasExtendedPrecision =
    std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10;
inline constexpr int kLargestExactPower = 27;

// The value times 10^scale (a quotient for a negative scale), for |scale| <= kLargestExactPower.
inline long double ScaleByPowerOfTen(long double value, int scale) {
    static constexpr long double kPowers[] = {
        1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
        1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    return scale >= 0 ? value * kPowers[scale] : value / kPowers[-scale];
}

}  // namespace Halvorn::MiniJSON
