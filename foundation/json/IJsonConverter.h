#pragma once

#include "engine/reflection/TypeInfo.h"
#include "foundation/json/JsonValue.h"

namespace Halvorn::MiniJSON {

class IJsonSerializer;

// Turns values of one kind of type into JSON tree values and back. Values are
// passed as type-erased storage: `obj` and `target` point at a value of
// exactly the C++ type `type` describes.
class IJsonConverter {
  public:
    virtual ~IJsonConverter() = default;

    // The converter can write.
    virtual bool CanConvertToJsonObject() const = 0;
    // The converter can read.
    virtual bool CanConvertFromJsonObject() const = 0;
    // The converter handles this type.
    virtual bool CanConvert(const engine::TypeInfo& targetType) const = 0;
    // Typed value to tree value.
    virtual JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                                   IJsonSerializer& serializer) const = 0;
    // Tree value to a value of targetType, stored into `target`.
    virtual void FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                                IJsonSerializer& serializer, void* target) const = 0;
};

}  // namespace Halvorn::MiniJSON
