#pragma once

#include <functional>
#include <string>

#include "foundation/json/JsonValue.h"
#include "state/context/DescriptionRef.h"
#include "state/items/ItemDataReaders.h"

// Field readers for the balance-data classes of the rules: the item model's
// readers, plus references by id and enumerations by member name. An absent or
// null field keeps the value the class starts with; a field of the wrong kind
// fails with a message naming it, so the content check can report it.
namespace BalanceDataFields {

using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

using Halvorn::AssetManagement::DataAssetFields::Present;
using ItemDataReaders::Fail;
using ItemDataReaders::ReadBool;
using ItemDataReaders::ReadFloat;
using ItemDataReaders::ReadInt;
using ItemDataReaders::ReadObjects;
using ItemDataReaders::ReadString;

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

// The "_t" tag of an embedded object; null when it has none.
inline const std::string* TypeTag(const JsonObject& object) {
    const JsonValue* tag = object.Find("_t");
    return tag ? tag->TryString() : nullptr;
}

}  // namespace BalanceDataFields
