#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "foundation/util/TimeFormat.h"

class FormatArg;

// Specialise for a type to make it a format argument:
//   template <> struct FormatArgConverter<Money> { static FormatArg Convert(const Money& m); };
template <class T>
struct FormatArgConverter {};

template <class T, class = void>
struct HasFormatArgConverter : std::false_type {};
template <class T>
struct HasFormatArgConverter<T,
                             std::void_t<decltype(FormatArgConverter<T>::Convert(std::declval<const T&>()))>>
    : std::true_type {};

// One argument of a composite format: a number, text, truth value, character,
// time span or instant, or nothing (which formats as the empty text).
class FormatArg {
  public:
    enum class Kind { Null, Bool, Char, Int, UInt, Double, Float, String, TimeSpan, DateTime };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : kind_(Kind::Bool), int_(value ? 1 : 0) {}
    FormatArg(char value) : kind_(Kind::Char), int_(static_cast<unsigned char>(value)) {}
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                               int> = 0>
    FormatArg(T value) : bits_(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            int_ = static_cast<std::int64_t>(value);
        } else {
            kind_ = Kind::UInt;
            uint_ = static_cast<std::uint64_t>(value);
        }
    }
    // An enumeration without a converter formats as its member name when it is
    // registered and has a member of that value, else as its number.
    template <class T, std::enable_if_t<std::is_enum_v<T> && !HasFormatArgConverter<T>::value, int> = 0>
    FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {
        const std::string_view name = engine::EnumName(value);
        if (!name.empty())
            *this = FormatArg(name);
    }
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(float value) : kind_(Kind::Float), double_(value) {}
    FormatArg(const char* value) : kind_(value ? Kind::String : Kind::Null), string_(value ? value : "") {}
    FormatArg(std::string value) : kind_(Kind::String), string_(std::move(value)) {}
    FormatArg(std::string_view value) : kind_(Kind::String), string_(value) {}
    template <class T, std::enable_if_t<HasFormatArgConverter<T>::value, int> = 0>
    FormatArg(const T& value) : FormatArg(FormatArgConverter<T>::Convert(value)) {}

    static FormatArg TimeSpanTicks(std::int64_t ticks);
    static FormatArg DateTimeTicks(std::int64_t ticks, TimeFormat::Kind kind = TimeFormat::Kind::Unspecified,
                                   int offsetMinutes = 0);

    Kind GetKind() const { return kind_; }

    // The value as value.ToString(format) writes it.
    std::string ToString(std::string_view format = {}) const;

  private:
    Kind kind_ = Kind::Null;
    int bits_ = 32;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double double_ = 0;
    std::string string_;
    TimeFormat::Kind dateKind_ = TimeFormat::Kind::Unspecified;
};

// The game's one composite formatter: "{0} - {1} (Ref:{2}) ({3})",
// alignment ("{0,5}", "{0,-5}"), format items ("{0:F1}", "{0:N0}", "{1:D2}",
// "{0:hh\\:mm\\:ss}") and doubled braces for literal ones, with the invariant
// culture's numbers. A malformed text or an index past the arguments throws
// Halvorn::FormatException ("Input string was not in a correct format." /
// "Index (zero based) must be greater than or equal to zero and less than the
// size of the argument list."); texts from content should use TryFormat.
class TextFormat {
  public:
    static std::string Format(std::string_view format, const std::vector<FormatArg>& args);
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
        return Format(format, std::vector<FormatArg>(args));
    }
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return Format(format, std::vector<FormatArg>{FormatArg(args)...});
    }

    // Formats into result and answers true, or leaves result alone and answers
    // false for a malformed format.
    static bool TryFormat(std::string_view format, const std::vector<FormatArg>& args, std::string& result);
};

template <>
struct FormatArgConverter<engine::TimeSpan> {
    static FormatArg Convert(const engine::TimeSpan& span) { return FormatArg::TimeSpanTicks(span.Ticks()); }
};

// A local instant shows its zone offset at that moment in "z" and "K" places.
template <>
struct FormatArgConverter<engine::DateTime> {
    static FormatArg Convert(const engine::DateTime& instant);
};
