#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

#include "foundation/json/PowersOfFive.h"

namespace Halvorn::MiniJSON {

// The double nearest to mantissa * 10^exponent, from the 128 most significant
// bits of the mantissa times the power of five; their sum with the part left
// out lies less than two units of their last bit above them. That tells the
// rounding unless those bits sit within two units below a midpoint between
// two doubles (or on one): false then, and where the result would be
// subnormal or beyond the largest double, or the power is out of the table.
inline bool NearestDoubleByPowersOfFive(std::uint64_t mantissa, int exponent, double& out) {
    if (mantissa == 0 || exponent < kSmallestPowerOfFive || exponent > kLargestPowerOfFive)
        return false;
    const int leadingZeros = std::countl_zero(mantissa);
    const std::uint64_t normalized = mantissa << leadingZeros;
    const PowerOfFive& power = PowerOfFiveFor(exponent);
    const UInt128 top = static_cast<UInt128>(normalized) * power.high +
                        static_cast<std::uint64_t>((static_cast<UInt128>(normalized) * power.low) >> 64);
    const auto upper = static_cast<std::uint64_t>(top >> 64);
    const auto lower = static_cast<std::uint64_t>(top);
    // The product has its top bit at 127 or 126 of the 128: keep 54 bits, the 53 of a double and one to round
    // by.
    const int shift = static_cast<int>(upper >> 63) + 9;
    const std::uint64_t withRoundBit = upper >> shift;
    const std::uint64_t restMask = (std::uint64_t{1} << shift) - 1;
    // Branch-free: the round bit is as good as random, and a branch on it a guess at every number.
    const std::uint64_t roundAndRest = upper & ((restMask << 1) | 1);
    const bool ambiguous = ((roundAndRest == restMask + 1) & (lower == 0)) |
                           ((roundAndRest == restMask) & (lower == ~std::uint64_t{0}));
    const int binaryExponent = 2 + shift + BinaryExponentOfFive(exponent) + exponent - leadingZeros;
    const int biased = binaryExponent + 52 + 1023;
    if (ambiguous | (biased < 1))
        return false;
    // Rounded half up (exact halves were left out above); a carry into bit 53
    // carries on into the exponent field, which is then right as it stands.
    const std::uint64_t significand = (withRoundBit + 1) >> 1;
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(biased) << 52) + significand - (std::uint64_t{1} << 52);
    if (bits >= 0x7FF0000000000000ULL)
        return false;  // beyond the largest double
    out = std::bit_cast<double>(bits);
    return true;
}

// The double nearest to mantissa * 10^exponent; false where the caller must
// convert the text exactly (see above). Small mantissas by small powers of
// ten take one double operation on exact operands, rounded once.
inline bool NearestDouble(std::uint64_t mantissa, int exponent, double& out) {
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (mantissa == 0) {
        out = 0;
        return true;
    }
    // (Only where double arithmetic is not carried out in a wider format, which would round twice.)
    if (FLT_EVAL_METHOD == 0 && mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        const auto exact = static_cast<double>(mantissa);
        out = exponent >= 0 ? exact * kExactPowers[exponent] : exact / kExactPowers[-exponent];
        return true;
    }
    return NearestDoubleByPowersOfFive(mantissa, exponent, out);
}

}  // namespace Halvorn::MiniJSON
