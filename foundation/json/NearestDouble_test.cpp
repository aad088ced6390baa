#include "foundation/json/NearestDouble.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Halvorn::MiniJSON {
namespace {

// Just enough of an unsigned big integer to check the table exactly: 32-bit limbs, lowest first.
class BigInt {
  public:
    explicit BigInt(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
    }
    static BigInt FromHalves(std::uint64_t high, std::uint64_t low) {
        BigInt result(high);
        result.ShiftLeft(64);
        return result + BigInt(low);
    }
    static BigInt PowerOfTwo(int n) {
        BigInt result(1);
        result.ShiftLeft(n);
        return result;
    }
    static BigInt Power(std::uint32_t base, int n) {
        BigInt result(1);
        for (int i = 0; i < n; ++i) result = result * BigInt(base);
        return result;
    }

    void ShiftLeft(int n) {
        std::vector<std::uint32_t> shifted(static_cast<std::size_t>(n / 32), 0);
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : limbs_) {
            const std::uint64_t wide = (static_cast<std::uint64_t>(limb) << (n % 32)) | carry;
            shifted.push_back(static_cast<std::uint32_t>(wide));
            carry = static_cast<std::uint32_t>(wide >> 32);
        }
        shifted.push_back(carry);
        limbs_ = std::move(shifted);
        Trim();
    }

    friend BigInt operator+(const BigInt& a, const BigInt& b) {
        BigInt sum;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()); ++i) {
            carry += static_cast<std::uint64_t>(a.Limb(i)) + b.Limb(i);
            sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
            carry >>= 32;
        }
        sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
        sum.Trim();
        return sum;
    }
    friend BigInt operator*(const BigInt& a, const BigInt& b) {
        BigInt product;
        product.limbs_.assign(a.limbs_.size() + b.limbs_.size() + 1, 0);
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
                carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
                product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
            for (std::size_t k = i + b.limbs_.size(); carry != 0; ++k) {
                carry += product.limbs_[k];
                product.limbs_[k] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
        }
        product.Trim();
        return product;
    }
    friend bool operator<=(const BigInt& a, const BigInt& b) { return !(b < a); }
    friend bool operator<(const BigInt& a, const BigInt& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size();
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i];
        }
        return false;
    }

  private:
    std::uint32_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

// Every entry is the truncated 128-bit fraction of its power: entry * 2^k <= 5^q < (entry + 1) * 2^k.
TEST(PowersOfFive, EveryEntryIsTheTruncatedPower) {
    for (int q = kSmallestPowerOfFive; q <= kLargestPowerOfFive; ++q) {
        SCOPED_TRACE(q);
        const PowerOfFive& power = PowerOfFiveFor(q);
        ASSERT_NE(power.high >> 63, 0u);
        const BigInt entry = BigInt::FromHalves(power.high, power.low);
        const BigInt next = entry + BigInt(1);
        const int k = BinaryExponentOfFive(q) - 127;
        // Both sides scaled to whole numbers: 5^max(q,0) * 2^max(-k,0) against entry * 5^max(-q,0) *
        // 2^max(k,0).
        BigInt five = BigInt::Power(5, q > 0 ? q : 0);
        if (k < 0)
            five.ShiftLeft(-k);
        const BigInt scale = BigInt::Power(5, q < 0 ? -q : 0) * BigInt::PowerOfTwo(k > 0 ? k : 0);
        ASSERT_TRUE(entry * scale <= five);
        ASSERT_TRUE(five < next * scale);
    }
}

double Exact(std::uint64_t mantissa, int exponent) {
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void ExpectNearest(std::uint64_t mantissa, int exponent) {
    double got = 0;
    if (NearestDouble(mantissa, exponent, got)) {
        const double want = Exact(mantissa, exponent);
        ASSERT_EQ(got, want) << mantissa << "e" << exponent;
        ASSERT_EQ(std::signbit(got), std::signbit(want));
    }
}

// Random mantissas of every length up to 19 digits at every scale: whenever
// the conversion answers, it is the exactly rounded double, and it answers
// nearly always in the range of normal doubles.
TEST(NearestDouble, MatchesTheExactConversion) {
    std::mt19937_64 random(22);
    int answered = 0;
    int normal = 0;
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::uint64_t mantissa = 0;
        for (int d = 0; d < digits; ++d) mantissa = mantissa * 10 + random() % 10;
        const int exponent = static_cast<int>(random() % 700) - 360;
        ExpectNearest(mantissa, exponent);
        double powers = 0;
        const double want = Exact(mantissa, exponent);
        if (mantissa != 0 && std::isnormal(want) && want < std::numeric_limits<double>::max()) {
            ++normal;
            if (NearestDoubleByPowersOfFive(mantissa, exponent, powers)) {
                ++answered;
                ASSERT_EQ(powers, want) << mantissa << "e" << exponent;
            }
        }
    }
    EXPECT_GT(answered, normal - normal / 1000);
}

// Mantissas of 16 to 19 digits around the doubles of coordinates and money, where most numbers are.
TEST(NearestDouble, MatchesTheExactConversionForLongMantissas) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t mantissa = 1000000000000000ULL + random() % 9999000000000000000ULL;
        ExpectNearest(mantissa, static_cast<int>(random() % 40) - 30);
    }
}

// Midpoints between two doubles, and their neighbours one unit of the
// mantissa away: exactly halfway must round to the even double (or be left to the exact conversion).
TEST(NearestDouble, HalfwayCasesRoundToEven) {
    std::mt19937_64 random(3);
    for (int shift = 1; shift <= 11; ++shift) {
        for (int i = 0; i < 2000; ++i) {
            // An odd multiple of half a unit: a double's mantissa of 53 bits times 2^shift, plus half of that
            // unit.
            const std::uint64_t significand =
                (std::uint64_t{1} << 52) | (random() & ((std::uint64_t{1} << 52) - 1));
            const std::uint64_t midpoint = (significand << shift) + (std::uint64_t{1} << (shift - 1));
            for (const std::uint64_t m : {midpoint - 1, midpoint, midpoint + 1}) {
                ExpectNearest(m, 0);
                // The same values with trailing zeros taken into the exponent, when they have them.
                if (m % 10 == 0)
                    ExpectNearest(m / 10, 1);
            }
        }
    }
    // Halfway values written with a decimal fraction: 2^-k with k digits, times an odd number.
    for (int k = 1; k <= 19; ++k) {
        std::uint64_t five = 1;
        for (int j = 0; j < k; ++j) five *= 5;
        for (std::uint64_t odd = 1; odd < 2000 && five * odd < 10000000000000000000ULL; odd += 2)
            ExpectNearest(five * odd, -k);
    }
}

TEST(NearestDouble, EdgesOfTheRange) {
    struct Case {
        std::uint64_t mantissa;
        int exponent;
    };
    const Case cases[] = {
        {17976931348623157, 292},  // the largest double
        {17976931348623158, 292},  // rounds down to it
        {17976931348623159, 292},  // beyond it
        {9999999999999999999ULL, 288},
        {22250738585072014, -324},  // the smallest normal double
        {22250738585072011, -324},  // just below it: subnormal
        {22250738585072012, -324},
        {49, -325},                 // the smallest subnormal
        {24703282292062327, -340},  // about half of it
        {1, -343},
        {1, 309},
        {1, 23},                // 1e23 lies near a midpoint
        {9007199254740993, 0},  // 2^53 + 1: halfway
        {9007199254740992, 0},
        {9007199254740994, 0},
        {18446744073709551615ULL, 0},
        {18446744073709551615ULL, -19},
        {1, 0},
        {0, 0},
        {0, 400},
        {1, -22},
        {1, 22},
        {9007199254740991, -22},
        {9007199254740991, 22},
        {9007199254740993, 22},
        {7, -342},
        {9999999999999999999ULL, -342},
        {1, 308},
        {17, 307},
        {2, 308},
    };
    for (const Case& c : cases) ExpectNearest(c.mantissa, c.exponent);
}

}  // namespace
}  // namespace Halvorn::MiniJSON
