// The JSON writer: compact text, printable ASCII only. Strings are escaped per
// UTF-16 code unit with lower-case hex digits; floats use the round-trip form
// (7 or 9 significant digits for 32-bit floats, 15 or 17 for 64-bit ones).

#include <array>
#include <charconv>
#include <cmath>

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

void AppendUnitEscape(std::uint32_t unit, std::string& out) {
    const char escape[6] = {'\\',
                            'u',
                            kHexDigits[(unit >> 12) & 0xF],
                            kHexDigits[(unit >> 8) & 0xF],
                            kHexDigits[(unit >> 4) & 0xF],
                            kHexDigits[unit & 0xF]};
    out.append(escape, 6);
}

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
// both use at least two exponent digits.
void AppendNumberText(char* begin, char* end, std::string& out) {
    for (char* c = begin; c != end; ++c) {
        if (*c == 'e')
            *c = 'E';
    }
    out.append(begin, end);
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
    switch (value.type()) {
        case JsonValue::Type::Null:
            builder_.append("null", 4);
            break;
        case JsonValue::Type::String:
            AppendString(value.AsString(), builder_);
            break;
        case JsonValue::Type::Boolean:
            if (value.AsBoolean()) {
                builder_.append("true", 4);
            } else {
                builder_.append("false", 5);
            }
            break;
        case JsonValue::Type::Array: {
            builder_.push_back('[');
            bool first = true;
            for (const JsonValue& element : value.AsArray()) {
                if (!first)
                    builder_.push_back(',');
                first = false;
                SerializeValue(element);
            }
            builder_.push_back(']');
            break;
        }
        case JsonValue::Type::Object: {
            builder_.push_back('{');
            bool first = true;
            for (const auto& [key, member] : value.AsObject()) {
                if (!first)
                    builder_.push_back(',');
                first = false;
                AppendString(key, builder_);
                builder_.push_back(':');
                SerializeValue(member);
            }
            builder_.push_back('}');
            break;
        }
        case JsonValue::Type::Float:
            AppendFloat(value.AsFloat(), builder_);
            break;
        case JsonValue::Type::Integer:
            AppendInteger(value.AsInteger(), builder_);
            break;
        case JsonValue::Type::Double:
            AppendDouble(value.AsDouble(), builder_);
            break;
    }
}

void Json::Serializer::AppendString(std::string_view text, std::string& out) {
    out.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char* run = p;
        while (p < end && kPlain[*p]) ++p;
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        if (p >= end)
            break;
        const unsigned char c = *p;
        switch (c) {
            case '"':
                out.append("\\\"", 2);
                ++p;
                continue;
            case '\\':
                out.append("\\\\", 2);
                ++p;
                continue;
            case '\b':
                out.append("\\b", 2);
                ++p;
                continue;
            case '\f':
                out.append("\\f", 2);
                ++p;
                continue;
            case '\n':
                out.append("\\n", 2);
                ++p;
                continue;
            case '\r':
                out.append("\\r", 2);
                ++p;
                continue;
            case '\t':
                out.append("\\t", 2);
                ++p;
                continue;
            default:
                break;
        }
        if (c < 0x80) {
            AppendUnitEscape(c, out);
            ++p;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t length = DecodeUtf8(p, end, cp);
        if (length == 0) {
            // A byte that is not UTF-8 cannot be told as a character: write the replacement character.
            AppendUnitEscape(0xFFFD, out);
            ++p;
            continue;
        }
        p += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnitEscape(0xD800 + (cp >> 10), out);
            AppendUnitEscape(0xDC00 + (cp & 0x3FF), out);
        } else {
            AppendUnitEscape(cp, out);
        }
    }
    out.push_back('"');
}

void Json::Serializer::AppendInteger(std::int64_t value, std::string& out) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Non-finite floats have no JSON form that our reader accepts back; they are
// written as null, so the file stays readable and the field reads as zero.
void Json::Serializer::AppendFloat(float value, std::string& out) {
    if (!std::isfinite(value)) {
        out.append("null", 4);
        return;
    }
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    float back = 0;
    std::from_chars(buffer, result.ptr, back, std::chars_format::general);
    if (back != value) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    }
    AppendNumberText(buffer, result.ptr, out);
}

void Json::Serializer::AppendDouble(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out.append("null", 4);
        return;
    }
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    double back = 0;
    std::from_chars(buffer, result.ptr, back, std::chars_format::general);
    if (back != value) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    }
    AppendNumberText(buffer, result.ptr, out);
}

}  // namespace Halvorn::MiniJSON
