// The JSON writer: compact text, printable ASCII only. Strings are escaped per
// UTF-16 code unit with lower-case hex digits; floats use the round-trip form
// (7 or 9 significant digits for 32-bit floats, 15 or 17 for 64-bit ones).

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/json/ExtendedPowers.h"
#include "foundation/json/Json.h"

namespace Halvorn::MiniJSON {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// True for the bytes that go into a quoted string as themselves.
constexpr auto MakePlainTable() {
    std::array<bool, 256> table{};
    for (int c = 32; c <= 126; ++c) table[c] = true;
    table['"'] = false;
    table['\\'] = false;
    return table;
}

constexpr auto kPlain = MakePlainTable();

inline bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence at p (surrogates in their three-byte form
// accepted). Returns its length, or 0 when the bytes are not a sequence.
std::size_t DecodeUtf8(const unsigned char* p, const unsigned char* end, std::uint32_t& cp) {
    const unsigned char b0 = p[0];
    const std::ptrdiff_t left = end - p;
    if (b0 >= 0xC2 && b0 <= 0xDF && left >= 2 && IsContinuation(p[1])) {
        cp = ((b0 & 0x1Fu) << 6) | (p[1] & 0x3Fu);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && left >= 3 && IsContinuation(p[1]) && IsContinuation(p[2])) {
        cp = ((b0 & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        return cp >= 0x800 ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && left >= 4 && IsContinuation(p[1]) && IsContinuation(p[2]) &&
        IsContinuation(p[3])) {
        cp = ((b0 & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        return (cp >= 0x10000 && cp <= 0x10FFFF) ? 4 : 0;
    }
    return 0;
}

// Rewrites the C-style exponent ("1e+20") in the platform's style ("1E+20");
// both use at least two exponent digits. Returns the length.
std::size_t UpperExponent(char* begin, char* end) {
    for (char* c = begin; c != end; ++c) {
        if (*c == 'e')
            *c = 'E';
    }
    return static_cast<std::size_t>(end - begin);
}

// A number as significant decimal digits (no sign, no point) and the decimal
// exponent of the first digit: 1.25E+3 is {"125", 3}.
struct DecimalDigits {
    char digits[24];
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

// Reads the scientific form that std::to_chars writes ("-d.ddde+XX").
void ReadScientific(const char* p, const char* end, DecimalDigits& number) {
    number.negative = *p == '-';
    if (number.negative)
        ++p;
    number.count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.')
            number.digits[number.count++] = *p;
    }
    ++p;  // the 'e'
    const bool negativeExponent = *p == '-';
    ++p;  // its sign
    int exponent = 0;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    number.exponent = negativeExponent ? -exponent : exponent;
}

// Lays out the digits as the general format with `precision` digits does:
// plain decimals when -5 < exponent < precision, else d.dddE+XX with at least
// two exponent digits; no trailing zeros. Writes into `out` (room for 48
// characters) and returns the length.
std::size_t LayOutGeneral(const DecimalDigits& number, int precision, char* out) {
    char* o = out;
    if (number.negative)
        *o++ = '-';
    const char* digits = number.digits;
    int count = number.count;
    while (count > 1 && digits[count - 1] == '0') --count;  // the general format keeps no trailing zeros
    const int exponent = number.exponent;
    if (exponent < -4 || exponent >= precision) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + count, o);
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, o + 8, magnitude).ptr;
    } else if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy(digits, digits + count, o);
    } else if (count <= exponent + 1) {
        o = std::copy(digits, digits + count, o);
        o = std::fill_n(o, exponent + 1 - count, '0');
    } else {
        o = std::copy(digits, digits + exponent + 1, o);
        *o++ = '.';
        o = std::copy(digits + exponent + 1, digits + count, o);
    }
    return static_cast<std::size_t>(o - out);
}

// Turns the 16 shortest digits of a value into its 17 correctly rounded
// digits, without a second conversion. The 17-digit integer lies within 11 of
// ten times the 16-digit one; the value scaled by a power of ten in extended
// precision (exact powers up to 1e27, one rounding of at most 0.008) gives the
// offset. False when the offset is too close to a half to tell, or the scale
// is out of the exact range: the caller then asks the library.
bool SeventeenFromSixteen(double value, DecimalDigits& number) {
    if constexpr (!kHasExtendedPrecision) {
        return false;
    } else {
        const int scale = 16 - number.exponent;
        if (scale < -kLargestExactPower || scale > kLargestExactPower)
            return false;
        std::int64_t sixteen = 0;
        for (int i = 0; i < 16; ++i) sixteen = sixteen * 10 + (number.digits[i] - '0');
        const long double magnitude = std::fabs(static_cast<long double>(value));
        const long double scaled = ScaleByPowerOfTen(magnitude, scale);
        // Exact: both are within a few units of each other and below 2^63.
        const auto offset = static_cast<double>(scaled - static_cast<long double>(sixteen * 10));
        const double nearest = offset >= 0 ? offset + 0.5 : offset - 0.5;
        const auto rounded = static_cast<std::int64_t>(nearest);  // truncation toward zero of offset +- 1/2
        if (std::fabs(std::fabs(offset - static_cast<double>(rounded)) - 0.5) < 0.01)
            return false;
        // The 17 digits are the 16 with a zero appended and the offset added to the last three.
        char* digits = number.digits;
        int last = (digits[13] - '0') * 1000 + (digits[14] - '0') * 100 + (digits[15] - '0') * 10 +
                   static_cast<int>(rounded);
        if (last < 0 || last > 9999)
            return false;  // a carry or borrow beyond them (or a moving exponent): left to the library
        for (int i = 16; i >= 13; --i, last /= 10) digits[i] = static_cast<char>('0' + last % 10);
        number.count = 17;
        return true;
    }
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the `count` decimal digits of n (below 10^9, exactly that many digits) ending at `end`.
void PutSmallDigits(std::uint32_t n, int count, char* end) {
    for (; count >= 2; count -= 2) {
        const std::uint32_t pair = (n % 100) * 2;
        n /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (count == 1)
        *--end = static_cast<char>('0' + n);
}

// Writes the `count` (9 to 17) decimal digits of n into digits: two halves of
// 32-bit arithmetic, so the two chains of divisions run side by side.
void PutFixedDigits(std::uint64_t n, int count, char* digits) {
    constexpr std::uint64_t kTen8 = 100000000;
    PutSmallDigits(static_cast<std::uint32_t>(n % kTen8), 8, digits + count);
    PutSmallDigits(static_cast<std::uint32_t>(n / kTen8), count - 8, digits + count - 8);
}

// The round-trip digits of a positive normal double straight from its bits,
// for the scales where extended precision holds them: the value scaled to 17
// integer digits (one product by an exact power, an error below 0.006 of a
// unit) gives the correctly rounded 17 digits, and the 15-digit neighbour is
// kept when it lies inside the value's rounding interval (the interval's half
// widths scaled alike). False where either test falls too close to its
// boundary to tell, or the scale is out of range: the caller converts then.
bool RoundTripDigits(double value, DecimalDigits& number) {
    if constexpr (!kHasExtendedPrecision) {
        return false;
    } else {
        constexpr double kMargin = 1.0 / 32;
        constexpr std::uint64_t kTen15 = 1000000000000000ULL;
        constexpr std::uint64_t kTen16 = kTen15 * 10;
        constexpr std::uint64_t kTen17 = kTen16 * 10;
        constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
        constexpr long double kTwo63 = 9223372036854775808.0L;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        const int binaryExponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
        // floor(binaryExponent * log10(2)): the value's decimal exponent or one below it.
        int exponent = (binaryExponent * 78913) >> 18;
        int scale = 16 - exponent;
        if (scale - 1 < -kLargestExactPower || scale > kLargestExactPower)
            return false;
        long double scaled = ScaleByPowerOfTen(static_cast<long double>(value), scale);
        if (scaled >= static_cast<long double>(kTen17)) {
            ++exponent;
            --scale;
            scaled = ScaleByPowerOfTen(static_cast<long double>(value), scale);
        }
        // Adding 2^63 rounds to an integer (the sum's last place is 1), and
        // the sum's 64-bit significand is then 2^63 plus that integer.
        const long double biased = scaled + kTwo63;
        std::uint64_t significand = 0;
        std::memcpy(&significand, &biased, sizeof significand);
        std::uint64_t seventeen = significand - (std::uint64_t{1} << 63);
        const auto rest = static_cast<double>(scaled - (biased - kTwo63));  // scaled - seventeen, within 1/2
        if (rest > 0.5 - kMargin || rest < -0.5 + kMargin)
            return false;
        if (seventeen < kTen16 || seventeen > kTen17)
            return false;

        // The nearest 15-digit decimal reads back as the value when it lies
        // within half a unit in the last place above or below (a quarter
        // below a power of two, where the units below are half as wide).
        const std::uint64_t last = seventeen % 100;
        std::uint64_t fifteen = seventeen / 100 + (last > 50 || (last == 50 && rest >= 0) ? 1 : 0);
        const double offset =
            static_cast<double>(static_cast<std::int64_t>(fifteen * 100 - seventeen)) - rest;
        const std::uint64_t mantissa = (bits & (kHidden - 1)) | kHidden;
        const double unit = static_cast<double>(scaled) / static_cast<double>(mantissa);
        const double halfWidth = offset < 0 && mantissa == kHidden ? unit / 4 : unit / 2;
        const double distance = offset < 0 ? -offset : offset;
        if (distance > halfWidth - kMargin && distance < halfWidth + kMargin)
            return false;
        if (distance < halfWidth) {
            if (fifteen == kTen15) {
                fifteen /= 10;
                ++exponent;
            }
            PutFixedDigits(fifteen, 15, number.digits);
            number.count = 15;
        } else {
            if (seventeen == kTen17) {
                seventeen /= 10;
                ++exponent;
            }
            PutFixedDigits(seventeen, 17, number.digits);
            number.count = 17;
        }
        number.exponent = exponent;
        return true;
    }
}

// Each formatter writes at most 48 characters into `out` and returns the length.
std::size_t FormatInteger(std::int64_t value, char* out) {
    return static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

// Non-finite floats have no JSON form that our reader accepts back; they are
// written as null, so the file stays readable and the field reads as zero.
std::size_t FormatFloat(float value, char* out) {
    if (!std::isfinite(value))
        return static_cast<std::size_t>(std::copy_n("null", 4, out) - out);
    if (value == 0) {
        *out = '0';  // negative zero too, as the round-trip format writes it
        return 1;
    }
    auto result = std::to_chars(out, out + 48, value, std::chars_format::general, 7);
    float back = 0;
    std::from_chars(out, result.ptr, back, std::chars_format::general);
    if (back != value)
        result = std::to_chars(out, out + 48, value, std::chars_format::general, 9);
    return UpperExponent(out, result.ptr);
}

std::size_t FormatDouble(double value, char* out) {
    if (!std::isfinite(value))
        return static_cast<std::size_t>(std::copy_n("null", 4, out) - out);
    if (value == 0) {
        *out = '0';
        return 1;
    }
    // One shortest round-trip conversion. Up to 15 shortest digits are exactly
    // what 15 significant digits give (a double's half-unit is smaller than
    // half a step of the 15th digit), and 17 shortest digits are the correctly
    // rounded 17 themselves; only 16 shortest digits do not read back from 15,
    // so those are written with 17.
    char text[48];
    DecimalDigits number;
    number.negative = value < 0;
    if (RoundTripDigits(std::fabs(value), number))
        return LayOutGeneral(number, number.count <= 15 ? 15 : 17, out);
    if (std::fabs(value) < std::numeric_limits<double>::min()) {
        // Subnormal values carry fewer digits than 15, so the shortest form may be shorter than
        // the 15-digit one: those few take the form by its definition.
        const char* end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
        double back = 0;
        std::from_chars(text, end, back);
        if (back != value)
            end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16).ptr;
        ReadScientific(text, end, number);
        return LayOutGeneral(number, back == value ? 15 : 17, out);
    }
    ReadScientific(text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr,
                   number);
    if (number.count <= 15)
        return LayOutGeneral(number, 15, out);
    if (number.count == 16 && !SeventeenFromSixteen(value, number)) {
        ReadScientific(text,
                       std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16).ptr,
                       number);
    }
    return LayOutGeneral(number, 17, out);
}

// The text being written: a raw buffer that grows without clearing what it
// adds (large blocks grow in place), handed to the string once at the end.
class TextBuffer {
  public:
    explicit TextBuffer(std::string& text)
        : text_(text), length_(text.size()), capacity_(text.size() + 1024) {
        data_ = static_cast<char*>(std::malloc(capacity_));
        if (!data_)
            throw std::bad_alloc();
        std::memcpy(data_, text.data(), length_);
    }
    ~TextBuffer() {
        text_.assign(data_, length_);
        std::free(data_);
    }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    // Room for n more characters; returns where they go (then Advance(n)).
    char* Room(std::size_t n) {
        if (length_ + n > capacity_)
            Grow(n);
        return data_ + length_;
    }
    void Advance(std::size_t n) { length_ += n; }
    void Put(char c) {
        *Room(1) = c;
        ++length_;
    }
    void Put(const char* p, std::size_t n) {
        std::memcpy(Room(n), p, n);
        length_ += n;
    }

  private:
    void Grow(std::size_t n) {
        const std::size_t capacity = std::max(capacity_ * 2, length_ + n);
        char* grown = static_cast<char*>(std::realloc(data_, capacity));
        if (!grown)
            throw std::bad_alloc();
        data_ = grown;
        capacity_ = capacity;
    }

    std::string& text_;
    char* data_;
    std::size_t length_;
    std::size_t capacity_;
};

void PutUnitEscape(std::uint32_t unit, TextBuffer& out) {
    char* o = out.Room(6);
    o[0] = '\\';
    o[1] = 'u';
    o[2] = kHexDigits[(unit >> 12) & 0xF];
    o[3] = kHexDigits[(unit >> 8) & 0xF];
    o[4] = kHexDigits[(unit >> 4) & 0xF];
    o[5] = kHexDigits[unit & 0xF];
    out.Advance(6);
}

void PutString(std::string_view text, TextBuffer& out) {
    out.Put('"');
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char* run = p;
        while (p < end && kPlain[*p]) ++p;
        if (p > run)
            out.Put(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        if (p >= end)
            break;
        const unsigned char c = *p;
        const char* shortEscape = nullptr;
        switch (c) {
            case '"':
                shortEscape = "\\\"";
                break;
            case '\\':
                shortEscape = "\\\\";
                break;
            case '\b':
                shortEscape = "\\b";
                break;
            case '\f':
                shortEscape = "\\f";
                break;
            case '\n':
                shortEscape = "\\n";
                break;
            case '\r':
                shortEscape = "\\r";
                break;
            case '\t':
                shortEscape = "\\t";
                break;
            default:
                break;
        }
        if (shortEscape) {
            out.Put(shortEscape, 2);
            ++p;
            continue;
        }
        if (c < 0x80) {
            PutUnitEscape(c, out);
            ++p;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t length = DecodeUtf8(p, end, cp);
        if (length == 0) {
            // A byte that is not UTF-8 cannot be told as a character: write the replacement character.
            PutUnitEscape(0xFFFD, out);
            ++p;
            continue;
        }
        p += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            PutUnitEscape(0xD800 + (cp >> 10), out);
            PutUnitEscape(0xDC00 + (cp & 0x3FF), out);
        } else {
            PutUnitEscape(cp, out);
        }
    }
    out.Put('"');
}

// `depth` counts the arrays and objects around the value. A tree built in code
// may nest deeper than any text the reader accepts: what lies deeper is
// written as null, so the walk stays bounded and the text stays readable.
void PutValue(const JsonValue& value, TextBuffer& out, int depth) {
    const bool container = value.IsArray() || value.IsObject();
    if (container && depth >= Json::kMaxDepth) {
        out.Put("null", 4);
        return;
    }
    switch (value.type()) {
        case JsonValue::Type::Null:
            out.Put("null", 4);
            break;
        case JsonValue::Type::String:
            PutString(value.AsString(), out);
            break;
        case JsonValue::Type::Boolean:
            if (value.AsBoolean()) {
                out.Put("true", 4);
            } else {
                out.Put("false", 5);
            }
            break;
        case JsonValue::Type::Array: {
            out.Put('[');
            bool first = true;
            for (const JsonValue& element : value.AsArray()) {
                if (!first)
                    out.Put(',');
                first = false;
                PutValue(element, out, depth + 1);
            }
            out.Put(']');
            break;
        }
        case JsonValue::Type::Object: {
            out.Put('{');
            bool first = true;
            for (const auto& [key, member] : value.AsObject()) {
                if (!first)
                    out.Put(',');
                first = false;
                PutString(key, out);
                out.Put(':');
                PutValue(member, out, depth + 1);
            }
            out.Put('}');
            break;
        }
        case JsonValue::Type::Float:
            out.Advance(FormatFloat(value.AsFloat(), out.Room(48)));
            break;
        case JsonValue::Type::Integer:
            out.Advance(FormatInteger(value.AsInteger(), out.Room(48)));
            break;
        case JsonValue::Type::Double:
            out.Advance(FormatDouble(value.AsDouble(), out.Room(48)));
            break;
    }
}

}  // namespace

std::string Json::Serialize(const JsonValue& value) {
    std::string out;
    SerializeTo(value, out);
    return out;
}

void Json::SerializeTo(const JsonValue& value, std::string& out) {
    Serializer(out).SerializeValue(value);
}

void Json::Serializer::SerializeValue(const JsonValue& value) {
    TextBuffer out(builder_);
    PutValue(value, out, 0);
}

void Json::Serializer::AppendString(std::string_view text, std::string& out) {
    TextBuffer buffer(out);
    PutString(text, buffer);
}

void Json::Serializer::AppendInteger(std::int64_t value, std::string& out) {
    char text[48];
    out.append(text, FormatInteger(value, text));
}

void Json::Serializer::AppendFloat(float value, std::string& out) {
    char text[48];
    out.append(text, FormatFloat(value, text));
}

void Json::Serializer::AppendDouble(double value, std::string& out) {
    char text[48];
    out.append(text, FormatDouble(value, text));
}

}  // namespace Halvorn::MiniJSON
