/*
 * Turns a stored parameter value into two forms: the text that balance data is compared with, and
 * the JSON value that is sent. Both go through a visitor with one overload per type in Storage.
 * The forms differ for null, maps and lists, which have no text but do have a JSON value.
 */
#include "state/analytics/AnalyticsValue.h"

#include "foundation/json/Json.h"

using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonValue;

std::optional<std::string> AnalyticsValue::Text() const {
    struct Visitor {
        // No text is not the same as an empty text: an empty string value returns "", null returns
        // nothing.
        std::optional<std::string> operator()(std::nullptr_t) const { return std::nullopt; }
        std::optional<std::string> operator()(const std::string& text) const { return text; }
        std::optional<std::string> operator()(std::int32_t number) const { return std::to_string(number); }
        std::optional<std::string> operator()(std::int64_t number) const { return std::to_string(number); }
        std::optional<std::string> operator()(float number) const {
            std::string text;
            // Uses the JSON serializer's own number formatting; float and double stay apart, so a
            // float is not widened first.
            Json::Serializer::AppendFloat(number, text);
            return text;
        }
        std::optional<std::string> operator()(double number) const {
            std::string text;
            Json::Serializer::AppendDouble(number, text);
            return text;
        }
        std::optional<std::string> operator()(bool value) const { return std::string(BooleanText(value)); }
        std::optional<std::string> operator()(const Map&) const { return std::nullopt; }
        std::optional<std::string> operator()(const List&) const { return std::nullopt; }
    };
    return std::visit(Visitor{}, value_);
}

JsonValue AnalyticsValue::ToWire() const {
    struct Visitor {
        JsonValue operator()(std::nullptr_t) const { return JsonValue(); }
        JsonValue operator()(const std::string& text) const { return JsonValue(text); }
        JsonValue operator()(std::int32_t number) const { return JsonValue(number); }
        JsonValue operator()(std::int64_t number) const { return JsonValue(number); }
        JsonValue operator()(float number) const { return JsonValue(number); }
        JsonValue operator()(double number) const { return JsonValue(number); }
        // The one type that changes on the way out: true is sent as the string "True", while the
        // integer 5 stays a number.
        JsonValue operator()(bool value) const { return JsonValue(BooleanText(value)); }
        JsonValue operator()(const Map& map) const { return JsonValue(map); }
        JsonValue operator()(const List& list) const { return JsonValue(list); }
    };
    return std::visit(Visitor{}, value_);
}
