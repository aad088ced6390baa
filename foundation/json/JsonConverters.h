#pragma once

#include "foundation/json/IJsonConverter.h"
#include "foundation/json/IJsonSerializer.h"

namespace Halvorn::MiniJSON {

// Arrays (std::vector of anything): a list of the elements' tree forms.
class ArrayJsonConverter final : public IJsonConverter {
  public:
    bool CanConvertToJsonObject() const override { return true; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo& targetType) const override;
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                           IJsonSerializer& serializer) const override;
    void FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                        IJsonSerializer& serializer, void* target) const override;
};

// Date-times (and optional date-times) as their ticks; the kind is dropped.
class DateTimeJsonConverter final : public IJsonConverter {
  public:
    bool CanConvertToJsonObject() const override { return true; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo& targetType) const override;
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                           IJsonSerializer& serializer) const override;
    void FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                        IJsonSerializer& serializer, void* target) const override;
};

// Maps: an object whose keys are the text of the keys' tree forms.
class DictionaryJsonConverter final : public IJsonConverter {
  public:
    bool CanConvertToJsonObject() const override { return true; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo& targetType) const override;
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                           IJsonSerializer& serializer) const override;
    void FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                        IJsonSerializer& serializer, void* target) const override;
};

// Enumerations as their underlying integer.
class EnumJsonConverter final : public IJsonConverter {
  public:
    bool CanConvertToJsonObject() const override { return true; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo& targetType) const override;
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                           IJsonSerializer& serializer) const override;
    void FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                        IJsonSerializer& serializer, void* target) const override;
};

// Optional values, read through their underlying type. Never chosen for
// writing: the mapper writes a held value by its own type.
class NullableJsonConverter final : public IJsonConverter {
  public:
    bool CanConvertToJsonObject() const override { return false; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo& targetType) const override;
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                           IJsonSerializer& serializer) const override;
    void FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                        IJsonSerializer& serializer, void* target) const override;
};

// Type objects (TypeUtils::TypeObjectType) as their shortened qualified name.
// Reading looks the name up in the closed class registry only; an unknown
// name gives no class.
class TypeJsonConverter final : public IJsonConverter {
  public:
    bool CanConvertToJsonObject() const override { return true; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo& targetType) const override;
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                           IJsonSerializer& serializer) const override;
    void FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                        IJsonSerializer& serializer, void* target) const override;
};

// Everything else: scalars are written as themselves and read with the
// platform's standard conversions (integer to float, integer to a narrower
// integer with an overflow error, float to integer rounding halves to even,
// number to text and text to number). Other values fail with a cast error.
class FallbackJsonConverter final : public IJsonConverter {
  public:
    bool CanConvertToJsonObject() const override { return true; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo&) const override { return true; }
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                           IJsonSerializer& serializer) const override;
    void FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                        IJsonSerializer& serializer, void* target) const override;
};

}  // namespace Halvorn::MiniJSON
