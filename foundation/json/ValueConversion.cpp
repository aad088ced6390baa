/*
 * Converts between JSON values and single fields in raw storage, with the kind of the TypeInfo
 * choosing the C++ type behind the pointer. ScalarToJson reads a field into a value;
 * ConvertToScalar goes the other way and accepts loosely typed input, such as numbers in strings
 * or booleans for integers. The conversions check form and range before anything is stored, so one
 * that throws leaves the field as it was. Malformed text, a value out of range and a value of an
 * unsuitable type each raise a different exception.
 */
#include "foundation/json/ValueConversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "foundation/json/Json.h"
#include "foundation/json/JsonSerializationException.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::MiniJSON {

using engine::FieldKind;

namespace {

// The largest 64-bit integers have no double of their own and round up to these powers of two, so
// range checks on doubles must use "less than" against them.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// The name carries its own article, as in "an Int32". Being noreturn lets the callers end a switch
// branch here without returning a value.
[[noreturn]] void ThrowOverflow(const char* name) {
    throw OverflowException(std::string("Value was either too large or too small for ") + name + ".");
}

[[noreturn]] void ThrowFormat() {
    throw Halvorn::FormatException();
}

[[noreturn]] void ThrowNotConvertible() {
    throw Halvorn::InvalidCastException("Object must implement IConvertible.");
}

bool IsNumberSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Invalid and TooLarge are kept apart because callers turn them into a format error and an
// overflow error.
enum class IntegerText { Invalid, Fits, TooLarge };

// Integer text: blanks around, an optional leading sign, decimal digits.
IntegerText ParseIntegerText(std::string_view text, bool& negative, std::uint64_t& magnitude) {
    text = Trim(text);
    negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return IntegerText::Invalid;
    // Set only from here on, so a caller must not use magnitude when the text was empty or just a
    // sign.
    magnitude = 0;
    bool tooLarge = false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return IntegerText::Invalid;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying whether the next digit still fits. After 1844674407370955161 a
        // 5 gives exactly UINT64_MAX, while a 6 is too large. The loop then goes on, with
        // magnitude wrapped and meaningless, so that a later letter still makes the text Invalid.
        if (magnitude > (UINT64_MAX - digit) / 10)
            tooLarge = true;
        magnitude = magnitude * 10 + digit;
    }
    return tooLarge ? IntegerText::TooLarge : IntegerText::Fits;
}

// The sign is taken off by hand because std::from_chars accepts no leading plus.
double ParseFloatText(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Requiring a digit or a point keeps out "inf" and "nan", which from_chars would read, and a
    // second sign as in "+-1".
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        ThrowFormat();
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the range, so a number with text behind it is a format error even when it is
    // also out of range.
    if (ptr != text.data() + text.size())
        ThrowFormat();
    if (ec == std::errc::result_out_of_range)
        ThrowOverflow("a Double");
    if (ec != std::errc())
        ThrowFormat();
    return negative ? -value : value;
}

// Null, arrays and objects are not convertible.
double ToDouble(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::Integer:
            // Beyond 2^53 not every integer has a double: 9007199254740993 becomes
            // 9007199254740992.
            return static_cast<double>(value.AsInteger());
        case JsonValue::Type::Float:
            return value.AsFloat();
        case JsonValue::Type::Double:
            return value.AsDouble();
        case JsonValue::Type::Boolean:
            return value.AsBoolean() ? 1.0 : 0.0;
        case JsonValue::Type::String:
            return ParseFloatText(value.AsString());
        default:
            ThrowNotConvertible();
    }
}

// Any number other than zero counts as true, NaN included. Text must be one of the two words, so
// "1" is a format error although the number 1 is true.
bool ToBoolean(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::Boolean:
            return value.AsBoolean();
        case JsonValue::Type::Integer:
            return value.AsInteger() != 0;
        case JsonValue::Type::Float:
            return value.AsFloat() != 0;
        case JsonValue::Type::Double:
            return value.AsDouble() != 0;
        case JsonValue::Type::String: {
            // Trims NUL characters as well as blanks, which the number parsers do not.
            std::string_view text = value.AsString();
            while (!text.empty() && (IsNumberSpace(text.front()) || text.front() == '\0'))
                text.remove_prefix(1);
            while (!text.empty() && (IsNumberSpace(text.back()) || text.back() == '\0'))
                text.remove_suffix(1);
            // Folds ASCII capitals in the text only, so the word passed in must be in lower case.
            const auto equalsIgnoringCase = [&](std::string_view word) {
                if (text.size() != word.size())
                    return false;
                for (std::size_t i = 0; i < word.size(); ++i) {
                    const char c =
                        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
                    if (c != word[i])
                        return false;
                }
                return true;
            };
            if (equalsIgnoringCase("true"))
                return true;
            if (equalsIgnoringCase("false"))
                return false;
            throw Halvorn::FormatException("String '" + value.AsString() +
                                           "' was not recognized as a valid Boolean.");
        }
        default:
            ThrowNotConvertible();
    }
}

// Separate from ConvertToInt64 because the upper limit, 2^64 - 1, does not fit that function's
// signed parameters.
std::uint64_t ConvertToUInt64(const JsonValue& value) {
    constexpr const char* kName = "a UInt64";
    switch (value.type()) {
        case JsonValue::Type::Integer:
            if (value.AsInteger() < 0)
                ThrowOverflow(kName);
            return static_cast<std::uint64_t>(value.AsInteger());
        case JsonValue::Type::Boolean:
            return value.AsBoolean() ? 1 : 0;
        case JsonValue::Type::String: {
            bool negative = false;
            std::uint64_t magnitude = 0;
            const IntegerText parsed = ParseIntegerText(value.AsString(), negative, magnitude);
            if (parsed == IntegerText::Invalid)
                ThrowFormat();
            // "-0" passes as zero; any other negative number is out of range.
            if (parsed == IntegerText::TooLarge || (negative && magnitude != 0))
                ThrowOverflow(kName);
            return magnitude;
        }
        case JsonValue::Type::Float:
        case JsonValue::Type::Double: {
            const double rounded = std::nearbyint(ToDouble(value));
            // The value is already whole, so "above -1" admits zero and the negative zero that
            // -0.4 rounds to. The test is phrased as a negation so that NaN, for which both
            // comparisons are false, throws as well.
            if (!(rounded > -1.0 && rounded < kTwoTo64))
                ThrowOverflow(kName);
            return static_cast<std::uint64_t>(rounded);
        }
        default:
            ThrowNotConvertible();
    }
}

// The storage must already hold a live T, as this assigns and does not construct; that matters for
// std::string.
template <class T>
void Store(void* storage, T value) {
    *static_cast<T*>(storage) = value;
}

// The range check against T's own limits comes first, so the narrowing cast cannot change the
// value. It serves types whose limits both fit in an int64_t.
template <class T>
void StoreInteger(const JsonValue& value, void* storage, const char* name) {
    Store<T>(storage, static_cast<T>(ConvertToInt64(value, std::numeric_limits<T>::min(),
                                                    std::numeric_limits<T>::max(), name)));
}

}  // namespace

std::string CastMessage(const JsonValue& value, const char* targetName) {
    return std::string("Unable to cast object of type '") + JsonValue::TypeName(value.type()) +
           "' to type '" + targetName + "'.";
}

// Numbers go through the serializer's own functions, so a field gets the same digits as a document
// would. Booleans are capitalised, unlike in JSON, null gives an empty text, and arrays and
// objects give just their type name.
std::string TextOf(const JsonValue& value) {
    std::string text;
    switch (value.type()) {
        case JsonValue::Type::Null:
            break;
        case JsonValue::Type::String:
            text = value.AsString();
            break;
        case JsonValue::Type::Boolean:
            text = value.AsBoolean() ? "True" : "False";
            break;
        case JsonValue::Type::Integer:
            Json::Serializer::AppendInteger(value.AsInteger(), text);
            break;
        case JsonValue::Type::Float:
            Json::Serializer::AppendFloat(value.AsFloat(), text);
            break;
        case JsonValue::Type::Double:
            Json::Serializer::AppendDouble(value.AsDouble(), text);
            break;
        default:
            text = JsonValue::TypeName(value.type());
            break;
    }
    return text;
}

// The range min to max must contain 0 and 1, as booleans are returned without a check. The name is
// used only in the overflow message.
std::int64_t ConvertToInt64(const JsonValue& value, std::int64_t min, std::int64_t max, const char* name) {
    switch (value.type()) {
        case JsonValue::Type::Integer: {
            const std::int64_t v = value.AsInteger();
            if (v < min || v > max)
                ThrowOverflow(name);
            return v;
        }
        case JsonValue::Type::Boolean:
            return value.AsBoolean() ? 1 : 0;
        case JsonValue::Type::String: {
            bool negative = false;
            std::uint64_t magnitude = 0;
            const IntegerText parsed = ParseIntegerText(value.AsString(), negative, magnitude);
            if (parsed == IntegerText::Invalid)
                ThrowFormat();
            if (parsed == IntegerText::TooLarge)
                ThrowOverflow(name);
            // Both limits as magnitudes: |min| for negative text, max for the rest.
            const std::uint64_t limit =
                negative ? 0 - static_cast<std::uint64_t>(min) : static_cast<std::uint64_t>(max);
            // For an Int8 the limit is 128 for negative text and 127 otherwise, so "-128" passes
            // while "-129" and "128" throw. With a min of 0, "-0" is the only negative text that
            // passes.
            if (magnitude > limit)
                ThrowOverflow(name);
            // Negates while still unsigned, because 2^63, the magnitude of INT64_MIN, has no
            // positive signed form.
            return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
        }
        case JsonValue::Type::Float:
        case JsonValue::Type::Double: {
            // Rounds to the nearest whole number, halves to the even neighbour (the default rounding mode).
            const double rounded = std::nearbyint(ToDouble(value));
            // INT64_MAX converted to double is 2^63, and a "<=" against it would let 2^63 through
            // to a cast it does not fit. The limits of the smaller types are exact as doubles.
            // Rounding comes first: for an Int8, 127.4 passes as 127, but 127.5 becomes 128 and
            // throws. NaN fails either test.
            const bool fits = max == INT64_MAX ? (rounded >= -kTwoTo63 && rounded < kTwoTo63)
                                               : (rounded >= static_cast<double>(min) &&
                                                  rounded <= static_cast<double>(max));
            if (!fits)
                ThrowOverflow(name);
            return static_cast<std::int64_t>(rounded);
        }
        default:
            ThrowNotConvertible();
    }
}

// The storage must hold an object of exactly the type that the kind names, since the pointer is
// cast without a check. Kinds that are not single values, such as records, end in the exception.
JsonValue ScalarToJson(const void* storage, const engine::TypeInfo& type) {
    switch (type.Kind()) {
        case FieldKind::Bool:
            return JsonValue(*static_cast<const bool*>(storage));
        case FieldKind::Int8:
            return JsonValue(*static_cast<const std::int8_t*>(storage));
        case FieldKind::UInt8:
            return JsonValue(*static_cast<const std::uint8_t*>(storage));
        case FieldKind::Int16:
            return JsonValue(*static_cast<const std::int16_t*>(storage));
        case FieldKind::UInt16:
            return JsonValue(*static_cast<const std::uint16_t*>(storage));
        case FieldKind::Int32:
            return JsonValue(*static_cast<const std::int32_t*>(storage));
        case FieldKind::UInt32:
            return JsonValue(*static_cast<const std::uint32_t*>(storage));
        case FieldKind::Int64:
            return JsonValue(*static_cast<const std::int64_t*>(storage));
        case FieldKind::UInt64: {
            const std::uint64_t v = *static_cast<const std::uint64_t*>(storage);
            // The tree holds signed 64-bit integers, as the reader gives them back.
            if (v > static_cast<std::uint64_t>(INT64_MAX))
                ThrowOverflow("an Int64");
            return JsonValue(static_cast<std::int64_t>(v));
        }
        case FieldKind::Float:
            return JsonValue(*static_cast<const float*>(storage));
        case FieldKind::Double:
            return JsonValue(*static_cast<const double*>(storage));
        case FieldKind::String:
            return JsonValue(*static_cast<const std::string*>(storage));
        default:
            break;
    }
    throw JsonSerializationException(std::string("No converter can write a value of kind ") +
                                     engine::FieldKindName(type.Kind()) + ".");
}

// The same kinds as in ScalarToJson, with the same demand on the storage.
void ConvertToScalar(const JsonValue& value, const engine::TypeInfo& type, void* storage) {
    switch (type.Kind()) {
        case FieldKind::Bool:
            Store<bool>(storage, ToBoolean(value));
            return;
        case FieldKind::Int8:
            StoreInteger<std::int8_t>(value, storage, "a signed byte");
            return;
        case FieldKind::UInt8:
            StoreInteger<std::uint8_t>(value, storage, "an unsigned byte");
            return;
        case FieldKind::Int16:
            StoreInteger<std::int16_t>(value, storage, "an Int16");
            return;
        case FieldKind::UInt16:
            StoreInteger<std::uint16_t>(value, storage, "a UInt16");
            return;
        case FieldKind::Int32:
            StoreInteger<std::int32_t>(value, storage, "an Int32");
            return;
        case FieldKind::UInt32:
            StoreInteger<std::uint32_t>(value, storage, "a UInt32");
            return;
        case FieldKind::Int64:
            StoreInteger<std::int64_t>(value, storage, "an Int64");
            return;
        case FieldKind::UInt64:
            Store<std::uint64_t>(storage, ConvertToUInt64(value));
            return;
        case FieldKind::Float: {
            // A value that is a float already is copied as it stands, without the detour through
            // double and the range check.
            if (value.IsFloat()) {
                Store<float>(storage, value.AsFloat());
                return;
            }
            // Beyond a 32-bit float's range the value would become infinite, which no save
            // could hold: it does not fit, like an integer too large for its field.
            const double wide = ToDouble(value);
            // About 3.4028235E+38 is the limit, so 1e39 throws. NaN does too, since its comparison
            // is false and the test is negated.
            if (!(std::fabs(wide) <= static_cast<double>(std::numeric_limits<float>::max()))) {
                ThrowOverflow("a Single");
            }
            // Within the range, digits that a float cannot hold are rounded away without an error.
            Store<float>(storage, static_cast<float>(wide));
            return;
        }
        case FieldKind::Double:
            Store<double>(storage, ToDouble(value));
            return;
        case FieldKind::String:
            // Refused here because TextOf would put the type name into the field. Null does get
            // through and stores an empty string.
            if (value.IsArray() || value.IsObject())
                ThrowNotConvertible();
            Store<std::string>(storage, TextOf(value));
            return;
        default:
            break;
    }
    throw Halvorn::InvalidCastException(CastMessage(value, engine::FieldKindName(type.Kind())));
}

}  // namespace Halvorn::MiniJSON
