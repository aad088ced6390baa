#include "foundation/assets/content/BalanceDataMapper.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "engine/reflection/EnumInfo.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/assets/DataAssetFields.h"

namespace Halvorn::AssetManagement::Content {
namespace {

using engine::FieldKind;
using engine::TypeInfo;
using MiniJSON::JsonArray;
using MiniJSON::JsonObject;
using MiniJSON::JsonValue;
namespace Fields = DataAssetFields;

// Whether the instances of a registered class are `isBase`s, answered once on a
// throwaway instance; false for a class that cannot be made (an abstract one).
bool MakesA(const engine::ClassInfo& cls, bool (*isBase)(const engine::Object&)) {
    static std::mutex mutex;
    static std::map<std::pair<const engine::ClassInfo*, bool (*)(const engine::Object&)>, bool> answers;
    {
        std::lock_guard lock(mutex);
        const auto found = answers.find({&cls, isBase});
        if (found != answers.end())
            return found->second;
    }
    const std::unique_ptr<engine::Object> sample = cls.Create();
    const bool answer = sample && isBase(*sample);
    std::lock_guard lock(mutex);
    answers.emplace(std::make_pair(&cls, isBase), answer);
    return answer;
}

bool ReadValue(const JsonValue& value, const TypeInfo& type, void* storage, const std::string& name,
               std::string& error);

bool ReadEnum(const JsonValue& value, const engine::EnumTypeInfo& type, void* storage,
              const std::string& name, std::string& error) {
    if (value.IsInteger()) {
        type.Set(storage, value.AsInteger());
        return true;
    }
    if (!value.IsString())
        return Fields::Fail(error, name, "a member name");
    const engine::EnumInfo* members = type.Enum();
    const std::optional<int64_t> member = members ? members->ValueOf(value.AsString()) : std::nullopt;
    if (!member) {
        error = "the field \"" + name + "\" names no member: \"" + value.AsString() + "\"";
        return false;
    }
    type.Set(storage, *member);
    return true;
}

bool ReadRecord(const JsonValue& value, const engine::RecordTypeInfo& type, void* storage,
                const std::string& name, std::string& error) {
    const JsonObject* object = value.TryObject();
    if (!object)
        return Fields::Fail(error, name, "an object");
    if (type.Holder() == engine::RecordHolder::Value) {
        const engine::ClassInfo* cls = type.DeclaredClass();
        if (!cls) {
            error = "the field \"" + name + "\" holds a class that is not registered";
            return false;
        }
        return BalanceDataMapper::ReadFields(*type.Get(storage), *cls, *object, error);
    }
    // An object without a tag is of the declared class, when that class can be made.
    const engine::ClassInfo* declared = type.DeclaredClass();
    std::unique_ptr<engine::Object> read;
    if (!object->Find("_t") && declared && declared->CanCreate()) {
        read = declared->Create();
        if (!BalanceDataMapper::ReadFields(*read, *declared, *object, error))
            return false;
    } else {
        read = BalanceDataMapper::ReadTagged(
            *object, [](const engine::Object&) { return true; }, error);
    }
    if (!read)
        return false;
    const std::string className = engine::TypeRegistry::ClassOf(*read)->Name();
    if (!type.Set(storage, std::move(read))) {
        error = "the class '" + className + "' in the field \"" + name + "\" is not of the requested type";
        return false;
    }
    return true;
}

bool ReadList(const JsonValue& value, const engine::ListTypeInfo& type, void* storage,
              const std::string& name, std::string& error) {
    const JsonArray* array = value.TryArray();
    if (!array)
        return Fields::Fail(error, name, "an array");
    const TypeInfo& element = type.Element();
    // What each element must be, named in the message when one is not.
    const TypeInfo& stored = element.AsConverted() ? element.AsConverted()->Stored() : element;
    const bool ids = stored.Kind() == FieldKind::Int32;
    const bool texts = stored.Kind() == FieldKind::String;
    type.Reserve(storage, array->size());
    for (const JsonValue& item : *array) {
        if (ids && !item.IsInteger())
            return Fields::Fail(error, name, "an array of ids");
        if (texts && !item.IsString())
            return Fields::Fail(error, name, "an array of texts");
        if (element.AsRecord() && !item.IsObject())
            return Fields::Fail(error, name, "an array of objects");
        if (!ReadValue(item, element, type.Append(storage), name, error))
            return false;
    }
    return true;
}

bool ReadValue(const JsonValue& value, const TypeInfo& type, void* storage, const std::string& name,
               std::string& error) {
    switch (type.Kind()) {
        case FieldKind::Bool:
            return Fields::ToBool(value, name, *static_cast<bool*>(storage), error);
        case FieldKind::Int32:
            return Fields::ToInt(value, name, *static_cast<std::int32_t*>(storage), error);
        case FieldKind::Float:
            return Fields::ToFloat(value, name, *static_cast<float*>(storage), error);
        case FieldKind::String:
            return Fields::ToString(value, name, *static_cast<std::string*>(storage), error);
        case FieldKind::Enum:
            return ReadEnum(value, *type.AsEnum(), storage, name, error);
        case FieldKind::Record:
            return ReadRecord(value, *type.AsRecord(), storage, name, error);
        case FieldKind::List:
            return ReadList(value, *type.AsList(), storage, name, error);
        case FieldKind::Optional:
            return ReadValue(value, type.AsOptional()->Value(), type.AsOptional()->Emplace(storage), name,
                             error);
        case FieldKind::Converted: {
            const engine::ConvertedTypeInfo& converted = *type.AsConverted();
            if (converted.Stored().Kind() == FieldKind::Int32) {
                std::int32_t stored = 0;
                if (!Fields::ToInt(value, name, stored, error))
                    return false;
                converted.Load(storage, &stored);
                return true;
            }
            if (converted.Stored().Kind() == FieldKind::String) {
                std::string stored;
                if (!Fields::ToString(value, name, stored, error))
                    return false;
                converted.Load(storage, &stored);
                return true;
            }
            break;
        }
        default:
            break;
    }
    error = std::string("the field \"") + name + "\" is of a kind balance data does not hold (" +
            engine::FieldKindName(type.Kind()) + ")";
    return false;
}

}  // namespace

bool BalanceDataMapper::ReadFields(engine::Object& record, const engine::ClassInfo& cls,
                                   const JsonObject& fields, std::string& error) {
    for (const engine::FieldInfo* field : cls.Fields()) {
        if (field->IsStatic())
            continue;
        const JsonValue* value = Fields::Present(fields, field->Name());
        if (!value)
            continue;
        if (!ReadValue(*value, field->Type(), field->Address(record), field->Name(), error)) {
            error = cls.Name() + ": " + error;
            return false;
        }
    }
    return true;
}

bool BalanceDataMapper::ReadFields(engine::Object& record, const JsonObject& fields, std::string& error) {
    const engine::ClassInfo* cls = engine::TypeRegistry::ClassOf(record);
    return !cls || ReadFields(record, *cls, fields, error);
}

const engine::ClassInfo* BalanceDataMapper::FindClass(const std::string& name,
                                                      bool (*isBase)(const engine::Object&)) {
    const engine::ClassInfo* cls = engine::TypeRegistry::FindClass(name);
    return cls && MakesA(*cls, isBase) ? cls : nullptr;
}

std::unique_ptr<engine::Object> BalanceDataMapper::ReadTagged(const JsonObject& object,
                                                              bool (*isBase)(const engine::Object&),
                                                              std::string& error) {
    const JsonValue* tag = object.Find("_t");
    const std::string* name = tag ? tag->TryString() : nullptr;
    if (!name) {
        error = "an embedded object names no class (\"_t\")";
        return nullptr;
    }
    const engine::ClassInfo* cls = engine::TypeRegistry::FindClass(*name);
    if (!cls || !cls->CanCreate()) {
        error = "unknown class '" + *name + "'";
        return nullptr;
    }
    if (!MakesA(*cls, isBase)) {
        error = "the class '" + *name + "' is not of the requested type";
        return nullptr;
    }
    std::unique_ptr<engine::Object> created = cls->Create();
    if (!ReadFields(*created, *cls, object, error))
        return nullptr;
    return created;
}

}  // namespace Halvorn::AssetManagement::Content
