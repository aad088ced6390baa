#pragma once

#include "engine/core/Object.h"
#include "engine/reflection/TypeOf.h"
#include "foundation/json/JsonValue.h"

namespace Halvorn::MiniJSON {

class IJsonConverter;

// The object mapper: typed values to JSON tree values and back, one converter
// per kind of type.
class IJsonSerializer {
  public:
    virtual ~IJsonSerializer() = default;

    // The tree form of the value at `obj` (of exactly `type`). A null value
    // (an empty pointer or optional, or no storage) fails with an
    // ArgumentNullException naming "obj".
    virtual JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type) = 0;
    // Reads a tree value into `target` (of exactly `type`). A null tree value
    // fails with an ArgumentNullException naming "jsonObject".
    virtual void FromJsonObject(const JsonValue& jsonObject, const engine::TypeInfo& type, void* target) = 0;
    // Writes every non-null public field of obj's run-time class into the map.
    virtual void PrepareJsonDictionary(JsonObject* dictionary, const engine::Object* obj) = 0;
    // Sets the fields of obj named by the map's keys; unknown keys and null values are skipped.
    virtual void Populate(engine::Object* obj, const JsonObject* dictionary) = 0;

    template <class T>
    JsonValue ToJsonObject(const T& value) {
        return ToJsonObject(&value, engine::TypeOf<T>());
    }
    template <class T>
    T FromJsonObject(const JsonValue& jsonObject) {
        T value{};
        FromJsonObject(jsonObject, engine::TypeOf<T>(), &value);
        return value;
    }
};

// Chooses the converter for a type and direction.
class IJsonConverterResolver {
  public:
    virtual ~IJsonConverterResolver() = default;
    virtual const IJsonConverter& ResolveToJsonObject(const engine::TypeInfo& type) = 0;
    virtual const IJsonConverter& ResolveFromJsonObject(const engine::TypeInfo& type) = 0;
};

}  // namespace Halvorn::MiniJSON
