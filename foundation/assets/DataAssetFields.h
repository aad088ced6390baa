#pragma once

#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/json/JsonValue.h"
#include "foundation/json/ValueConversion.h"

// Readers for the fields of data-asset objects read from balance data: an
// absent or null field keeps its value; a field of the wrong JSON kind fails
// with a message naming it, so the content check can report it.
namespace Halvorn::AssetManagement::DataAssetFields {

using MiniJSON::JsonArray;
using MiniJSON::JsonObject;
using MiniJSON::JsonValue;

// The field's value; null when the field is absent or null.
inline const JsonValue* Present(const JsonObject& fields, const std::string& name) {
    const JsonValue* value = fields.Find(name);
    return value && !value->IsNull() ? value : nullptr;
}

inline bool Fail(std::string& error, const std::string& name, const char* what) {
    error = "the field \"" + name + "\" is not " + what;
    return false;
}

// The value conversions, one per kind; `name` is the field the value is read for.
// Every reader of balance data (these field readers and the reflected mapper)
// converts through them.
//
// An integer outside the field's range is an error naming the field, never
// cast into it (id 4294977327 would become 10031, another description's id);
// the range check is the object mapper's own (MiniJSON::ConvertToInt64).
inline bool ToInt(const JsonValue& value, const std::string& name, int& out, std::string& error) {
    if (!value.IsInteger())
        return Fail(error, name, "an integer");
    try {
        out = static_cast<int>(MiniJSON::ConvertToInt64(value, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max(), "an Int32"));
        return true;
    } catch (const std::exception&) {
        error = "the field \"" + name + "\" is out of range: " + MiniJSON::TextOf(value);
        return false;
    }
}

inline bool ToBool(const JsonValue& value, const std::string& name, bool& out, std::string& error) {
    if (!value.IsBoolean())
        return Fail(error, name, "a boolean");
    out = value.AsBoolean();
    return true;
}

inline bool ToString(const JsonValue& value, const std::string& name, std::string& out, std::string& error) {
    if (!value.IsString())
        return Fail(error, name, "a string");
    out = value.AsString();
    return true;
}

inline bool ToFloat(const JsonValue& value, const std::string& name, float& out, std::string& error) {
    if (value.IsInteger()) {
        out = static_cast<float>(value.AsInteger());
    } else if (value.IsFloat()) {
        out = value.AsFloat();
    } else if (value.IsDouble()) {
        out = static_cast<float>(value.AsDouble());
    } else {
        return Fail(error, name, "a number");
    }
    return true;
}

inline bool ReadInt(const JsonObject& fields, const std::string& name, int& out, std::string& error) {
    const JsonValue* value = Present(fields, name);
    return !value || ToInt(*value, name, out, error);
}

inline bool ReadBool(const JsonObject& fields, const std::string& name, bool& out, std::string& error) {
    const JsonValue* value = Present(fields, name);
    return !value || ToBool(*value, name, out, error);
}

inline bool ReadString(const JsonObject& fields, const std::string& name, std::string& out,
                       std::string& error) {
    const JsonValue* value = Present(fields, name);
    return !value || ToString(*value, name, out, error);
}

// An array field whose elements are objects; absent reads as none.
inline bool ReadObjects(const JsonObject& fields, const std::string& name,
                        const std::function<bool(const JsonObject&)>& each, std::string& error) {
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    const JsonArray* array = value->TryArray();
    if (!array)
        return Fail(error, name, "an array");
    for (const JsonValue& element : *array) {
        const JsonObject* object = element.TryObject();
        if (!object)
            return Fail(error, name, "an array of objects");
        if (!each(*object))
            return false;
    }
    return true;
}

inline bool ReadInts(const JsonObject& fields, const std::string& name, std::vector<int>& out,
                     std::string& error) {
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    const JsonArray* array = value->TryArray();
    if (!array)
        return Fail(error, name, "an array");
    for (const JsonValue& element : *array) {
        if (!element.IsInteger())
            return Fail(error, name, "an array of ids");
        int id = 0;
        if (!ToInt(element, name, id, error))
            return false;
        out.push_back(id);
    }
    return true;
}

inline bool ReadFloat(const JsonObject& fields, const std::string& name, float& out, std::string& error) {
    const JsonValue* value = Present(fields, name);
    return !value || ToFloat(*value, name, out, error);
}

}  // namespace Halvorn::AssetManagement::DataAssetFields
