#include "foundation/serialization/NodeJsonConverter.h"

#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/json/IJsonSerializer.h"
#include "foundation/json/JsonSerializationException.h"
#include "foundation/json/TypeUtils.h"
#include "foundation/json/ValueConversion.h"
#include "foundation/serialization/INode.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Serialization::Json {

using engine::ClassInfo;
using engine::RecordTypeInfo;
using engine::TypeRegistry;
using MiniJSON::JsonObject;
using MiniJSON::JsonValue;
using MiniJSON::TypeUtils;

namespace {

bool IsRecordClass(const ClassInfo& cls) {
    return TypeRegistry::IsAssignableTo(cls, typeid(INode));
}

std::string DeclaredName(const RecordTypeInfo& record) {
    const ClassInfo* declared = record.DeclaredClass();
    return declared ? declared->Name() : std::string(record.DeclaredType().name());
}

}  // namespace

const ClassInfo* NodeJsonConverter::ClassOf(const engine::Object& record) const {
    const std::type_info* type = &typeid(record);
    auto found = classByType_.find(type);
    if (found == classByType_.end())
        found = classByType_.emplace(type, TypeRegistry::ClassOf(record)).first;
    return found->second;
}

// The class is a save record that may be stored where `declared` is expected.
bool NodeJsonConverter::Fits(const RecordTypeInfo& declared, const ClassInfo& cls) const {
    const std::pair<const void*, const void*> key(&declared, &cls);
    auto found = fits_.find(key);
    if (found == fits_.end())
        found = fits_.emplace(key, IsRecordClass(cls) && declared.Accepts(cls)).first;
    return found->second;
}

NodeJsonConverter::NodeJsonConverter() {
    RegisterNodeTypes();
}

bool NodeJsonConverter::CanConvert(const engine::TypeInfo& targetType) const {
    const RecordTypeInfo* record = targetType.AsRecord();
    if (!record)
        return false;
    const ClassInfo* declared = record->DeclaredClass();
    return declared && IsRecordClass(*declared);
}

JsonValue NodeJsonConverter::ToJsonObject(const void* obj, const engine::TypeInfo& type,
                                          MiniJSON::IJsonSerializer& serializer) const {
    const engine::Object* record = type.AsRecord()->Get(obj);
    const ClassInfo* cls = ClassOf(*record);
    if (!cls) {
        throw MiniJSON::JsonSerializationException("The record's class is not registered: " +
                                                   std::string(typeid(*record).name()));
    }
    JsonObject map;
    map.AddUnique(kTypeKey, serializer.ToJsonObject(&cls, TypeUtils::TypeObjectType()));
    serializer.PrepareJsonDictionary(&map, record);
    return JsonValue(std::move(map));
}

void NodeJsonConverter::FromJsonObject(const engine::TypeInfo& targetType, const JsonValue& jsonObject,
                                       MiniJSON::IJsonSerializer& serializer, void* target) const {
    const JsonObject* map = jsonObject.TryObject();
    if (!map)
        throw Halvorn::InvalidCastException(MiniJSON::CastMessage(jsonObject, "Dictionary"));
    const RecordTypeInfo& record = *targetType.AsRecord();

    const ClassInfo* cls = record.DeclaredClass();
    if (const JsonValue* tag = map->Find(kTypeKey)) {
        const ClassInfo* named = nullptr;
        serializer.FromJsonObject(*tag, TypeUtils::TypeObjectType(), &named);
        if (!named)
            throw MiniJSON::JsonSerializationException("Unknown record type '" + tag->AsString() + "'.");
        cls = named;
    }
    // The class must be a record that fits the declared type before anything is created.
    if (!cls || !Fits(record, *cls)) {
        throw Halvorn::InvalidCastException("Record type '" + (cls ? cls->Name() : std::string("?")) +
                                            "' does not fit a field of type '" + DeclaredName(record) + "'.");
    }

    if (record.Holder() == engine::RecordHolder::Value) {
        // A record held by value is exactly its declared class; it is zeroed and filled in place.
        engine::Object* instance = record.Get(target);
        if (cls->Type() != record.DeclaredType()) {
            throw Halvorn::InvalidCastException("Record type '" + cls->Name() +
                                                "' cannot be stored in a field of type '" +
                                                DeclaredName(record) + "'.");
        }
        cls->ZeroFields(*instance);
        serializer.Populate(instance, map);
        return;
    }

    if (cls->IsAbstract()) {
        record.Set(target, nullptr);  // an abstract class reads as no record
        return;
    }
    std::unique_ptr<engine::Object> instance = cls->CreateZeroed();
    if (!instance)
        throw MiniJSON::JsonSerializationException("Record type '" + cls->Name() + "' cannot be created.");
    serializer.Populate(instance.get(), map);
    if (!record.Set(target, std::move(instance))) {
        throw Halvorn::InvalidCastException("Record type '" + cls->Name() +
                                            "' does not fit a field of type '" + DeclaredName(record) + "'.");
    }
}

}  // namespace Halvorn::Serialization::Json
