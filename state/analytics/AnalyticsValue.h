#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundation/json/JsonValue.h"

// The value of one analytics event parameter: a string, a 32- or 64-bit
// integer, a float, a double, a boolean, a nested map or list of maps (product
// descriptions, move logs), or null. 32-bit integers stay apart from 64-bit
// ones because incrementing accepts only the former.
class AnalyticsValue {
  public:
    using Map = Halvorn::MiniJSON::JsonObject;
    using List = Halvorn::MiniJSON::JsonArray;
    using Storage =
        std::variant<std::nullptr_t, std::string, std::int32_t, std::int64_t, float, double, bool, Map, List>;

    AnalyticsValue() : value_(nullptr) {}
    AnalyticsValue(std::nullptr_t) : value_(nullptr) {}
    AnalyticsValue(bool value) : value_(value) {}
    AnalyticsValue(std::string value) : value_(std::move(value)) {}
    AnalyticsValue(std::string_view value) : value_(std::string(value)) {}
    AnalyticsValue(const char* value) : value_(std::string(value)) {}
    AnalyticsValue(float value) : value_(value) {}
    AnalyticsValue(double value) : value_(value) {}
    AnalyticsValue(Map value) : value_(std::move(value)) {}
    AnalyticsValue(List value) : value_(std::move(value)) {}
    // int and narrower are 32-bit integers; wider integers are 64-bit ones.
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                            !std::is_same_v<T, char> && (sizeof(T) < 8),
                                        int> = 0>
    AnalyticsValue(T value) : value_(static_cast<std::int32_t>(value)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && (sizeof(T) == 8),
                                        int> = 0>
    AnalyticsValue(T value) : value_(static_cast<std::int64_t>(value)) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&value_);
    }
    const Storage& storage() const { return value_; }

    // The value as balance data compares it: decimal digits for integers,
    // "True" or "False" for booleans, the string itself for strings, the
    // shortest round-trip form for floating-point numbers. None for null and
    // for nested maps and lists, which no configured text matches.
    std::optional<std::string> Text() const;

    // The wire form: booleans as the text "True" or "False", everything else as it is.
    Halvorn::MiniJSON::JsonValue ToWire() const;

    bool operator==(const AnalyticsValue& other) const { return value_ == other.value_; }

    static const char* BooleanText(bool value) { return value ? "True" : "False"; }

  private:
    Storage value_;
};
