#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Formats one number as the game's texts expect of value.ToString(format) in
// the invariant culture: standard formats G, D, N, F, P, X (with an optional
// precision, "N0", "D2", "F1") and simple custom patterns ("0.0", "#,##0",
// "00"). Rounding of fractional digits is half away from zero. A result that
// rounds to zero carries no minus sign. Throws Halvorn::FormatException for a
// format the value cannot take (D or X on a fractional number).
class NumberFormat {
  public:
    // bits is the width of the source integer (8, 16, 32 or 64): X shows a
    // negative number as its two's complement at that width.
    static std::string FormatInteger(std::int64_t value, std::string_view format, int bits = 32);
    static std::string FormatUnsigned(std::uint64_t value, std::string_view format, int bits = 32);
    static std::string FormatDouble(double value, std::string_view format);
    // Single precision: the shortest form is the shortest that reads back as a float.
    static std::string FormatFloat(float value, std::string_view format);
};
