// The JSON writer: compact text, printable ASCII only. Strings are escaped per
// UTF-16 code unit with lower-case hex digits; floats use the round-trip form
// (7 or 9 significant digits for 32-bit floats, 15 or 17 for 64-bit ones).

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/json/Json.h"
#include "foundation/json/PowersOfFive.h"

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

// A number as 17 significant decimal digits (the digits it has, then zeros;
// 10^16 <= digits < 10^17), the decimal exponent of the first digit and the
// precision of its form (15 or 17): 1.25E+3 is {12500000000000000, 3}.
struct DecimalDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
    int precision = 17;
};

// Reads the scientific form that std::to_chars writes ("d.ddde+XX", at most 17 digits).
DecimalDigits ReadScientific(const char* p, const char* end, int precision) {
    DecimalDigits number;
    number.precision = precision;
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            number.digits = number.digits * 10 + static_cast<std::uint64_t>(*p - '0');
            ++count;
        }
    }
    for (; count < 17; ++count) number.digits *= 10;
    ++p;  // the 'e'
    const bool negativeExponent = *p == '-';
    ++p;  // its sign
    int exponent = 0;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    number.exponent = negativeExponent ? -exponent : exponent;
    return number;
}

// The eight decimal digits of n < 10^8 as the values 0-9 of eight bytes, the
// first digit in the lowest byte: the divisions by 10000, 100 and 10 done on
// all the parts of the word at once, as products by their scaled inverses.
std::uint64_t EightDigitBytes(std::uint32_t n) {
    std::uint64_t x = (n / 10000) | (static_cast<std::uint64_t>(n % 10000) << 32);
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007FULL;  // each half / 100
    x = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // each quarter / 10
    return tens | ((x - tens * 10) << 8);
}

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030ULL;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Lays out the digits as the general format with their precision does: plain
// decimals when -5 < exponent < precision, else d.dddE+XX with at least two
// exponent digits; no trailing zeros. Writes into `out` (room for 48
// characters, of which it may scribble on more than it returns) and returns
// the length. The text is put together in registers and stored in a few wide
// overlapping stores: a copy out of a buffer just written byte by byte would
// wait on those stores.
std::size_t LayOutGeneral(const DecimalDigits& number, bool negative, char* out) {
    constexpr std::uint64_t kTen8 = 100000000;
    constexpr std::uint64_t kTen16 = kTen8 * kTen8;
    const auto first = static_cast<std::uint32_t>(number.digits / kTen16);
    const std::uint64_t rest = number.digits % kTen16;
    const std::uint64_t middle = EightDigitBytes(static_cast<std::uint32_t>(rest / kTen8));
    const std::uint64_t last = EightDigitBytes(static_cast<std::uint32_t>(rest % kTen8));
    // Trailing zeros are the zero bytes at the top of the words (the last digits are the highest bytes).
    const int lastZeros = last == 0 ? 8 : std::countl_zero(last) >> 3;
    const int middleZeros = middle == 0 ? 8 : std::countl_zero(middle) >> 3;
    const int count = 17 - (last == 0 ? 8 + middleZeros : lastZeros);
    // The first 16 digits as text in one 128-bit word, the 17th apart.
    const UInt128 zeros = (static_cast<UInt128>(kAsciiZeros) << 64) | kAsciiZeros;
    const UInt128 text =
        (first | (static_cast<UInt128>(middle) << 8) | (static_cast<UInt128>(last) << 72)) + zeros;
    const auto seventeenth = static_cast<char>('0' + (last >> 56));
    const auto store = [](char* at, UInt128 bytes) { std::memcpy(at, &bytes, sizeof bytes); };

    char* o = out;
    *o = '-';
    o += negative ? 1 : 0;
    const int exponent = number.exponent;
    if (exponent >= 0 && exponent < number.precision) {
        // The integer digits, a point, and the fraction digits after it when there are any.
        const int point = exponent + 1;
        store(o, text);
        if (point < 17) {
            const UInt128 after = point < 16 ? text >> (8 * point) : 0;
            store(o + point, (after << 8) | '.');
        }
        o[point < 17 ? 17 : 16] = seventeenth;
        return static_cast<std::size_t>(o - out) +
               static_cast<std::size_t>(count > point ? count + 1 : point);
    }
    if (exponent < 0 && exponent >= -4) {
        std::memcpy(o, "0.000000", 8);
        store(o + 1 - exponent, text);
        o[17 - exponent] = seventeenth;
        return static_cast<std::size_t>(o - out) + static_cast<std::size_t>(1 - exponent + count);
    }
    // d.ddd: the first digit, the point, then the other 14 of the word and the last two apart.
    store(o, (text & 0xFF) | ('.' << 8) | ((text >> 8) << 16));
    o[16] = static_cast<char>(text >> 120);
    o[17] = seventeenth;
    o += count > 1 ? count + 1 : 1;
    *o++ = 'E';
    *o++ = exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) {
        *o++ = static_cast<char>('0' + magnitude / 100);
        magnitude %= 100;
    }
    std::memcpy(o, kDigitPairs + 2 * magnitude, 2);
    return static_cast<std::size_t>(o + 2 - out);
}

// The round-trip digits of a positive normal double straight from its bits,
// in integer arithmetic: the value times the power of ten that brings it to
// 17 integer digits, as the top 128 bits of its 53-bit mantissa times the
// power of five (a fraction of 64 bits known to within 2 units of its last
// bit), gives the correctly rounded 17 digits; the 15-digit neighbour is kept
// when it lies inside the value's rounding interval, whose half width is
// the power of five shifted alike. False where a rounding or that test falls
// too close to its boundary to tell (a value halfway between two 17-digit
// decimals, a 15-digit decimal on the interval's edge): the caller converts then.
bool RoundTripDigits(double value, DecimalDigits& number) {
    constexpr std::uint64_t kTen15 = 1000000000000000ULL;
    constexpr std::uint64_t kTen16 = kTen15 * 10;
    constexpr std::uint64_t kTen17 = kTen16 * 10;
    constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    constexpr std::uint64_t kError = 4;  // of the fraction, in units of 2^-64
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biasedExponent = static_cast<int>(bits >> 52);
    if (biasedExponent == 0)
        return false;  // subnormal
    const std::uint64_t mantissa = (bits & (kHidden - 1)) | kHidden;
    // floor(log2(value) * log10(2)) is the decimal exponent or one below it;
    // the nearest double to the next power of ten tells which.
    int exponent = ((biasedExponent - 1023) * 78913) >> 18;
    exponent += value >= PowerOfTenAsDouble(exponent + 1) ? 1 : 0;
    const int scale = 16 - exponent;
    if (scale > kLargestPowerOfFive)
        return false;  // below 1E-292: beyond the table
    const PowerOfFive& power = PowerOfFiveFor(scale);
    // The scaled value is (high * 2^64 + low) * 2^-(64 + shift), 6 <= shift <= 10.
    const std::uint64_t normalized = mantissa << 11;
    const UInt128 product = static_cast<UInt128>(normalized) * power.high +
                            static_cast<std::uint64_t>((static_cast<UInt128>(normalized) * power.low) >> 64);
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    const int shift = 138 - 128 - (biasedExponent - 1075) - scale - BinaryExponentOfFive(scale);
    const std::uint64_t whole = high >> shift;
    const std::uint64_t fraction = (high << (64 - shift)) | (low >> shift);
    // Out of 17 digits only where the value is the double nearest to a power of ten, below it.
    if (whole < kTen16 || whole >= kTen17)
        return false;
    if (fraction - (kHalf - kError) <= kError)
        return false;

    // The nearest 15-digit decimal reads back as the value when it lies
    // within half a unit in the last place above or below (a quarter below a
    // power of two, where the units below are half as wide). All in units of
    // 2^-56 of the scaled value, known to within 2 units.
    constexpr std::uint64_t kMargin = 4;
    const std::uint64_t above = ((whole % 100) << 56) | (fraction >> 8);  // over the 15-digit decimal below
    const bool up = above > (std::uint64_t{50} << 56);
    const std::uint64_t distance = up ? (std::uint64_t{100} << 56) - above : above;
    const std::uint64_t half = power.high >> (shift - 2);
    const std::uint64_t halfWidth = !up && mantissa == kHidden && biasedExponent > 1 ? half >> 1 : half;
    if (distance + kMargin > halfWidth && distance < halfWidth + kMargin)
        return false;
    const bool fifteen = distance < halfWidth;
    std::uint64_t digits = fifteen ? (whole / 100 + (up ? 1 : 0)) * 100 : whole + (fraction >> 63);
    if (digits == kTen17) {
        digits = kTen16;
        ++exponent;
    }
    number.digits = digits;
    number.exponent = exponent;
    number.precision = fifteen ? 15 : 17;
    return true;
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
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    DecimalDigits number;
    if (RoundTripDigits(magnitude, number))
        return LayOutGeneral(number, negative, out);
    char text[48];
    if (magnitude < std::numeric_limits<double>::min()) {
        // Subnormal values carry fewer digits than 15, so the shortest form may be shorter than
        // the 15-digit one: those few take the form by its definition.
        const char* end =
            std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14).ptr;
        double back = 0;
        std::from_chars(text, end, back);
        if (back != magnitude)
            end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16).ptr;
        return LayOutGeneral(ReadScientific(text, end, back == magnitude ? 15 : 17), negative, out);
    }
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
    // The digits before the 'e', a point after the first when there are more.
    const auto mantissaLength = static_cast<int>(std::find(static_cast<const char*>(text), end, 'e') - text);
    const int count = mantissaLength > 1 ? mantissaLength - 1 : 1;
    if (count <= 15)
        return LayOutGeneral(ReadScientific(text, end, 15), negative, out);
    if (count == 16)
        end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16).ptr;
    return LayOutGeneral(ReadScientific(text, end, 17), negative, out);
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
