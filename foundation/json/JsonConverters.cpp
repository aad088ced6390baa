/*
 * Moves values between type-erased storage and JSON tree values, one converter per kind of type. A
 * converter gets its typed view from the TypeInfo (AsList, AsMap, AsOptional, AsEnum) and
 * dereferences it unchecked, so CanConvert must have accepted the type before either conversion
 * runs. Containers and optionals hand their parts back to the serializer they were given, which
 * finds the converter for the part's type; the other kinds are converted on the spot. No converter
 * keeps state between calls. Reading writes straight into the target, so a failure inside a
 * container leaves it partly filled.
 */
#include "foundation/json/JsonConverters.h"

#include <cstdint>
#include <string>

#include "engine/reflection/TypeRegistry.h"
#include "engine/time/DateTime.h"
#include "foundation/json/JsonSerializationException.h"
#include "foundation/json/TypeUtils.h"
#include "foundation/json/ValueConversion.h"

namespace Halvorn::MiniJSON {

using engine::FieldKind;
using engine::TypeInfo;

// ---- Array ------------------------------------------------------------------

bool ArrayJsonConverter::CanConvert(const TypeInfo& targetType) const {
    return targetType.AsList() != nullptr;
}

JsonValue ArrayJsonConverter::ToJsonObject(const void* obj, const TypeInfo& type,
                                           IJsonSerializer& serializer) const {
    const engine::ListTypeInfo& list = *type.AsList();
    const std::size_t size = list.Size(obj);
    JsonArray items;
    items.reserve(size);
    // Elements go out under the list's declared element type. The serializer refuses a null value,
    // so one empty optional among the elements makes the whole list fail.
    for (std::size_t i = 0; i < size; ++i)
        items.push_back(serializer.ToJsonObject(list.At(obj, i), list.Element()));
    return JsonValue(std::move(items));
}

void ArrayJsonConverter::FromJsonObject(const TypeInfo& targetType, const JsonValue& jsonObject,
                                        IJsonSerializer& serializer, void* target) const {
    // The kind is checked before the target is touched: a tree value that is no array throws and
    // the old list survives.
    const JsonArray* items = jsonObject.TryArray();
    if (!items)
        throw Halvorn::InvalidCastException(CastMessage(jsonObject, "List"));
    const engine::ListTypeInfo& list = *targetType.AsList();
    // Reading replaces the contents: [1,2] read into a list that holds 9 gives 1 and 2.
    list.Clear(target);
    list.Reserve(target, items->size());
    // Append makes the slot first and the serializer fills it in place, so when the third item
    // throws, the target is left with two read elements and one unread slot.
    for (const JsonValue& item : *items) serializer.FromJsonObject(item, list.Element(), list.Append(target));
}

// ---- DateTime ---------------------------------------------------------------

namespace {

// Adds one entry to a map that was read empty; a key that comes twice (such as
// "1" and "01") fails, as adding it twice to the platform's map does.
void InsertNew(const engine::MapTypeInfo& map, void* target, const void* key, const std::string& keyText,
               const JsonValue& value, IJsonSerializer& serializer) {
    // Whether the key was new shows only in the size. With {"1":5,"01":6} into an integer map, the
    // second key also reads as 1, the size stays 1, and the call throws before the 6 is read.
    const std::size_t before = map.Size(target);
    void* slot = map.Insert(target, key);
    if (map.Size(target) == before) {
        throw Halvorn::ArgumentException("An item with the same key has already been added. Key: " + keyText);
    }
    // The entry already exists when its value is read, so a value that throws leaves its key in
    // the map.
    serializer.FromJsonObject(value, map.Value(), slot);
}

bool IsDateTime(const TypeInfo& type) {
    return type.Kind() == FieldKind::DateTime;
}

}  // namespace

// NullableJsonConverter accepts an optional date-time as well; which of the two reads it is the
// resolver's choice.
bool DateTimeJsonConverter::CanConvert(const TypeInfo& targetType) const {
    if (IsDateTime(targetType))
        return true;
    const engine::OptionalTypeInfo* optional = targetType.AsOptional();
    return optional && IsDateTime(optional->Value());
}

JsonValue DateTimeJsonConverter::ToJsonObject(const void* obj, const TypeInfo& type, IJsonSerializer&) const {
    // From here obj points at the held date-time. The optional must not be empty; the serializer's
    // rule against null values has to be applied before this call.
    if (const engine::OptionalTypeInfo* optional = type.AsOptional())
        obj = optional->Get(obj);
    return JsonValue(static_cast<const engine::DateTime*>(obj)->Ticks());
}

void DateTimeJsonConverter::FromJsonObject(const TypeInfo& targetType, const JsonValue& jsonObject,
                                           IJsonSerializer&, void* target) const {
    const engine::OptionalTypeInfo* optional = targetType.AsOptional();
    // Null means "no value" and fits only the optional form; a plain date-time has no way to hold
    // it.
    if (jsonObject.IsNull()) {
        if (!optional)
            throw JsonSerializationException("Cannot convert 'null' to type 'DateTime'.");
        optional->Reset(target);
        return;
    }
    // No conversion is tried: ticks given as text are refused even when the text is a number.
    if (!jsonObject.IsInteger())
        throw Halvorn::InvalidCastException();
    const std::int64_t ticks = jsonObject.AsInteger();
    // Both limits are themselves valid. The check comes before Emplace, so a count out of range
    // leaves the target as it was.
    if (ticks < engine::DateTime::MinTicks || ticks > engine::DateTime::MaxTicks) {
        throw Halvorn::ArgumentOutOfRangeException(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'ticks')");
    }
    // An optional needs a live value inside it before the assignment can write there. The kind is
    // not in the JSON, so a UTC date-time comes back with the same ticks but as Unspecified.
    void* storage = optional ? optional->Emplace(target) : target;
    *static_cast<engine::DateTime*>(storage) = engine::DateTime(ticks, engine::DateTimeKind::Unspecified);
}

// ---- Dictionary -------------------------------------------------------------

bool DictionaryJsonConverter::CanConvert(const TypeInfo& targetType) const {
    return targetType.AsMap() != nullptr;
}

JsonValue DictionaryJsonConverter::ToJsonObject(const void* obj, const TypeInfo& type,
                                                IJsonSerializer& serializer) const {
    const engine::MapTypeInfo& map = *type.AsMap();
    JsonObject result;
    result.reserve(map.Size(obj));
    map.ForEach(obj, [&](const void* key, const void* value) {
        // The writer prints a key by its text, so the key's tree form becomes that text here.
        const JsonValue keyTree = serializer.ToJsonObject(key, map.Key());
        // A null map value throws here, just as a null list element does, and no tree is returned.
        JsonValue valueTree = serializer.ToJsonObject(value, map.Value());
        result.Set(TextOf(keyTree), std::move(valueTree));
    });
    return JsonValue(std::move(result));
}

void DictionaryJsonConverter::FromJsonObject(const TypeInfo& targetType, const JsonValue& jsonObject,
                                             IJsonSerializer& serializer, void* target) const {
    const JsonObject* entries = jsonObject.TryObject();
    if (!entries)
        throw Halvorn::InvalidCastException(CastMessage(jsonObject, "Dictionary"));
    const engine::MapTypeInfo& map = *targetType.AsMap();
    // InsertNew tells duplicates by the map's size, so entries left from before would be taken for
    // repeated keys.
    map.Clear(target);
    const TypeInfo& keyType = map.Key();
    for (const auto& [keyText, value] : *entries) {
        // JSON keys are text whatever the map's key type, so each starts as a string value and is
        // converted through the serializer like any other value.
        JsonValue keyTree(keyText.view());
        // EnumJsonConverter refuses text, so the key "3" must become the integer 3 before it gets
        // there. The full 64-bit range is allowed at this step.
        if (keyType.AsEnum()) {
            // An enumeration key was written as its integer; read that integer back first.
            keyTree = JsonValue(ConvertToInt64(keyTree, INT64_MIN, INT64_MAX, "an Int64"));
        }
        // A string key needs a constructed std::string that is also destroyed, which the raw bytes
        // of the other branch cannot give.
        if (keyType.Kind() == FieldKind::String) {
            std::string key;
            serializer.FromJsonObject(keyTree, keyType, &key);
            InsertNew(map, target, &key, keyText, value, serializer);
        } else {
            // Integer and enumeration keys are at most 8 bytes; the converter writes the exact type.
            alignas(8) unsigned char key[8] = {};
            // No constructor or destructor runs for these bytes, so this branch suits only plain
            // key types of up to 8 bytes; a new kind of key beyond that needs its own branch.
            serializer.FromJsonObject(keyTree, keyType, key);
            InsertNew(map, target, key, keyText, value, serializer);
        }
    }
}

// ---- Enum -------------------------------------------------------------------

bool EnumJsonConverter::CanConvert(const TypeInfo& targetType) const {
    return targetType.AsEnum() != nullptr;
}

JsonValue EnumJsonConverter::ToJsonObject(const void* obj, const TypeInfo& type, IJsonSerializer&) const {
    // The number is stored, not the name: enumerators can be renamed freely, but renumbering them
    // changes what saved text means.
    return JsonValue(type.AsEnum()->Get(obj));
}

void EnumJsonConverter::FromJsonObject(const TypeInfo& targetType, const JsonValue& jsonObject,
                                       IJsonSerializer&, void* target) const {
    std::int64_t value = 0;
    // Integers pass as they are and true and false count as 1 and 0. Text, floats and null throw
    // before the target is written.
    if (jsonObject.IsInteger()) {
        value = jsonObject.AsInteger();
    } else if (jsonObject.IsBoolean()) {
        value = jsonObject.AsBoolean() ? 1 : 0;
    } else {
        throw Halvorn::ArgumentException(
            "The value passed in must be an enum base or an underlying type for an enum, such as an Int32. "
            "(Parameter 'value')");
    }
    targetType.AsEnum()->Set(target, value);
}

// ---- Nullable ---------------------------------------------------------------

bool NullableJsonConverter::CanConvert(const TypeInfo& targetType) const {
    return targetType.AsOptional() != nullptr;
}

JsonValue NullableJsonConverter::ToJsonObject(const void* obj, const TypeInfo& type,
                                              IJsonSerializer& serializer) const {
    const engine::OptionalTypeInfo& optional = *type.AsOptional();
    // The held value is written as if it stood alone, so nothing in the JSON tells that it was
    // optional.
    return serializer.ToJsonObject(optional.Get(obj), optional.Value());
}

void NullableJsonConverter::FromJsonObject(const TypeInfo& targetType, const JsonValue& jsonObject,
                                           IJsonSerializer& serializer, void* target) const {
    const engine::OptionalTypeInfo& optional = *targetType.AsOptional();
    // Null has to be caught here, since the serializer throws on a null tree value when asked to
    // read the inner type.
    if (jsonObject.IsNull()) {
        optional.Reset(target);
        return;
    }
    // Emplace runs before the read, so if the inner conversion throws, the optional has already
    // lost its earlier value.
    serializer.FromJsonObject(jsonObject, optional.Value(), optional.Emplace(target));
}

// ---- Type -------------------------------------------------------------------

bool TypeJsonConverter::CanConvert(const TypeInfo& targetType) const {
    // Compared by address: only the one TypeInfo object that TypeObjectType returns matches, not
    // another that describes the same type.
    return &targetType == &TypeUtils::TypeObjectType();
}

JsonValue TypeJsonConverter::ToJsonObject(const void* obj, const TypeInfo&, IJsonSerializer&) const {
    // The storage holds a pointer to a class, hence the double indirection. A null pointer is
    // written as JSON null instead of failing.
    const engine::ClassInfo* type = *static_cast<const engine::ClassInfo* const*>(obj);
    if (!type)
        return JsonValue();
    return JsonValue(TypeUtils::GetShortenedQualifiedName(*type));
}

void TypeJsonConverter::FromJsonObject(const TypeInfo&, const JsonValue& jsonObject, IJsonSerializer&,
                                       void* target) const {
    // A tree value that is no string throws and the target keeps its old pointer; an unknown name
    // overwrites it with null.
    const auto name = jsonObject.TryString();
    if (!name)
        throw Halvorn::InvalidCastException(CastMessage(jsonObject, "String"));
    *static_cast<const engine::ClassInfo**>(target) = engine::TypeRegistry::FindClass(*name);
}

// ---- Fallback ---------------------------------------------------------------

JsonValue FallbackJsonConverter::ToJsonObject(const void* obj, const TypeInfo& type, IJsonSerializer&) const {
    // CanConvert says yes to every type here, so the resolver must prefer the specific converters,
    // or lists and maps would end up in this scalar code.
    return ScalarToJson(obj, type);
}

void FallbackJsonConverter::FromJsonObject(const TypeInfo& targetType, const JsonValue& jsonObject,
                                           IJsonSerializer&, void* target) const {
    ConvertToScalar(jsonObject, targetType, target);
}

}  // namespace Halvorn::MiniJSON
