#pragma once

#include <functional>
#include <string>

#include "foundation/json/JsonValue.h"
#include "state/context/DescriptionRef.h"

// Field readers for the balance-data classes of the rules: an absent or null
// field keeps the value the class starts with; a field of the wrong kind fails
// with a message naming it, so the content check can report it.
namespace BalanceDataFields {

using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

inline bool Fail(std::string& error, const std::string& name, const char* what) {
    error = "the field \"" + name + "\" is not " + what;
    return false;
}

inline const JsonValue* Present(const JsonObject& fields, const std::string& name) {
    const JsonValue* value = fields.Find(name);
    return value && !value->IsNull() ? value : nullptr;
}

inline bool ReadInt(const JsonObject& fields, const std::string& name, int& out, std::string& error) {
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    if (!value->IsInteger())
        return Fail(error, name, "an integer");
    out = static_cast<int>(value->AsInteger());
    return true;
}

inline bool ReadFloat(const JsonObject& fields, const std::string& name, float& out, std::string& error) {
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    if (value->IsInteger())
        out = static_cast<float>(value->AsInteger());
    else if (value->IsFloat())
        out = value->AsFloat();
    else if (value->IsDouble())
        out = static_cast<float>(value->AsDouble());
    else
        return Fail(error, name, "a number");
    return true;
}

inline bool ReadBool(const JsonObject& fields, const std::string& name, bool& out, std::string& error) {
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    if (!value->IsBoolean())
        return Fail(error, name, "a boolean");
    out = value->AsBoolean();
    return true;
}

inline bool ReadString(const JsonObject& fields, const std::string& name, std::string& out,
                       std::string& error) {
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    if (!value->IsString())
        return Fail(error, name, "a string");
    out = value->AsString();
    return true;
}

// A reference to a description, written as its id.
template <class T>
bool ReadRef(const JsonObject& fields, const std::string& name, DescriptionRef<T>& out, std::string& error) {
    int id = 0;
    if (!ReadInt(fields, name, id, error))
        return false;
    if (id != 0)
        out = DescriptionRef<T>::ById(id);
    return true;
}

// An enumeration written as a member name or as its value; `parse` answers
// false for a name that is no member.
template <class E>
bool ReadEnum(const JsonObject& fields, const std::string& name, E& out,
              const std::function<bool(const std::string&, E&)>& parse, std::string& error) {
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    if (value->IsInteger()) {
        out = static_cast<E>(value->AsInteger());
        return true;
    }
    if (value->IsString()) {
        if (parse(value->AsString(), out))
            return true;
        error = "the field \"" + name + "\" names no member: \"" + value->AsString() + "\"";
        return false;
    }
    return Fail(error, name, "a member name");
}

// An array of objects, each handed to `each`.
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

// The "_t" tag of an embedded object; null when it has none.
inline const std::string* TypeTag(const JsonObject& object) {
    const JsonValue* tag = object.Find("_t");
    return tag ? tag->TryString() : nullptr;
}

}  // namespace BalanceDataFields
