#pragma once

#include <cassert>
#include <cstdint>

namespace Halvorn::MiniJSON {

__extension__ using UInt128 = unsigned __int128;

// Powers of five as 128-bit fractions, for converting between decimal and
// binary floating point in integer arithmetic: 5^q is (high * 2^64 + low + d)
// * 2^(BinaryExponentOfFive(q) - 127) with 0 <= d < 1, the top bit of high
// set. Exact for 0 <= q <= 55, truncated elsewhere.
struct PowerOfFive {
    std::uint64_t high;
    std::uint64_t low;
};

inline constexpr int kSmallestPowerOfFive = -342;
inline constexpr int kLargestPowerOfFive = 308;

extern const PowerOfFive kPowersOfFive[kLargestPowerOfFive - kSmallestPowerOfFive + 1];

inline const PowerOfFive& PowerOfFiveFor(int q) {
    assert(q >= kSmallestPowerOfFive && q <= kLargestPowerOfFive);
    return kPowersOfFive[q - kSmallestPowerOfFive];
}

// floor(q * log2(5)), exact for the range of the table.
constexpr int BinaryExponentOfFive(int q) {
    return (q * 152170) >> 16;
}

// The double nearest to 10^n, for -307 <= n <= 308.
extern const double kPowersOfTenAsDoubles[308 + 307 + 1];

inline double PowerOfTenAsDouble(int n) {
    assert(n >= -307 && n <= 308);
    return kPowersOfTenAsDoubles[n + 307];
}

}  // namespace Halvorn::MiniJSON
