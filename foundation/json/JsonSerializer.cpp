/*
 * Maps reflected C++ values to JSON trees and back by handing each value to a converter chosen for
 * its type. ToJsonObject and FromJsonObject refuse null, count the nesting depth and ask the
 * resolver for a converter, which receives the serializer so that it can call back for nested
 * values. PrepareJsonDictionary and Populate walk an object's cached field list and send the
 * fields through those same two entry points. The depth counter and the caches are plain members
 * changed without a lock, so calls on one serializer or resolver must not overlap between threads.
 */
#include "foundation/json/JsonSerializer.h"

#include "engine/reflection/ClassInfo.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/json/Json.h"
#include "foundation/json/JsonConverters.h"
#include "foundation/json/JsonSerializationException.h"
#include "foundation/json/TypeUtils.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::MiniJSON {

using engine::TypeInfo;

// ---- JsonConverterResolver -------------------------------------------------

JsonConverterResolver::JsonConverterResolver(
    std::vector<std::shared_ptr<const IJsonConverter>> defaultConverters)
    : defaultConverters_(std::move(defaultConverters)), fallbackConverter_(DefaultFallbackJsonConverter()) {}

// Built on the first call and then shared by the resolvers; each one copies the pointer into
// fallbackConverter_, so it holds its own share.
const std::shared_ptr<const IJsonConverter>& JsonConverterResolver::DefaultFallbackJsonConverter() {
    static const std::shared_ptr<const IJsonConverter> converter = std::make_shared<FallbackJsonConverter>();
    return converter;
}

const IJsonConverter& JsonConverterResolver::ResolveToJsonObject(const TypeInfo& type) {
    auto found = toJsonObjectConverterCache_.find(&type);
    if (found != toJsonObjectConverterCache_.end())
        return *found->second;
    const IJsonConverter& converter = ResolveToJsonObjectImpl(type);
    // The cache keeps bare pointers. They stay valid because defaultConverters_ and
    // fallbackConverter_ own the converters; an override of the Impl method must likewise return
    // one that outlives this resolver.
    toJsonObjectConverterCache_.emplace(&type, &converter);
    return converter;
}

const IJsonConverter& JsonConverterResolver::ResolveFromJsonObject(const TypeInfo& type) {
    auto found = fromJsonObjectConverterCache_.find(&type);
    if (found != fromJsonObjectConverterCache_.end())
        return *found->second;
    const IJsonConverter& converter = ResolveFromJsonObjectImpl(type);
    fromJsonObjectConverterCache_.emplace(&type, &converter);
    return converter;
}

// The first match in list order wins, so a narrow converter must stand before a broad one. The
// direction is checked before CanConvert, null entries are skipped, and the fallback makes sure
// there is an answer for a type nobody claims.
const IJsonConverter& JsonConverterResolver::ResolveFromJsonObjectImpl(const TypeInfo& type) {
    for (const auto& converter : defaultConverters_) {
        if (converter && converter->CanConvertFromJsonObject() && converter->CanConvert(type))
            return *converter;
    }
    return *fallbackConverter_;
}

const IJsonConverter& JsonConverterResolver::ResolveToJsonObjectImpl(const TypeInfo& type) {
    for (const auto& converter : defaultConverters_) {
        if (converter && converter->CanConvertToJsonObject() && converter->CanConvert(type))
            return *converter;
    }
    return *fallbackConverter_;
}

// ---- JsonSerializer ---------------------------------------------------------

namespace {

// True when the value at storage is "null": an empty optional or pointer.
bool IsNullValue(const void* storage, const TypeInfo& type) {
    // Only the outermost layer is looked at: an optional that holds a null pointer does not count
    // as null here.
    if (const engine::OptionalTypeInfo* optional = type.AsOptional())
        return !optional->HasValue(storage);
    if (const engine::RecordTypeInfo* record = type.AsRecord())
        return record->Get(storage) == nullptr;
    if (&type == &TypeUtils::TypeObjectType())
        return *static_cast<const engine::ClassInfo* const*>(storage) == nullptr;
    return false;
}

bool IsContainer(const TypeInfo& type) {
    return type.AsRecord() != nullptr || type.AsList() != nullptr || type.AsMap() != nullptr;
}

}  // namespace

class JsonSerializer::DepthGuard {
  public:
    DepthGuard(int& depth, bool counts) : depth_(depth), counts_(counts) {
        // The destructor does not run when a constructor throws, so the increment has to be undone
        // here, or the serializer would stay one level too deep for later calls. Exactly kMaxDepth
        // open containers pass; the next one throws.
        if (counts_ && ++depth_ > Json::kMaxDepth) {
            --depth_;
            throw JsonSerializationException("The value is nested too deeply.");
        }
    }
    ~DepthGuard() {
        if (counts_)
            --depth_;
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    int& depth_;
    bool counts_;
};

JsonSerializer::JsonSerializer(std::shared_ptr<IJsonConverterResolver> converterResolver)
    : converterResolver_(std::move(converterResolver)) {
    // The member is tested because the parameter has already been moved from.
    if (!converterResolver_)
        throw Halvorn::ArgumentNullException("converterResolver");
}

std::vector<std::shared_ptr<const IJsonConverter>> JsonSerializer::GameConverters(
    std::shared_ptr<const IJsonConverter> nodeConverter) {
    std::vector<std::shared_ptr<const IJsonConverter>> converters = {
        std::make_shared<ArrayJsonConverter>(),      std::make_shared<DateTimeJsonConverter>(),
        std::make_shared<DictionaryJsonConverter>(), std::make_shared<EnumJsonConverter>(),
        std::make_shared<NullableJsonConverter>(),
    };
    // Placed after the five converters above, so it is asked only about types they decline, but
    // ahead of the type converter.
    if (nodeConverter)
        converters.push_back(std::move(nodeConverter));
    converters.push_back(std::make_shared<TypeJsonConverter>());
    return converters;
}

JsonValue JsonSerializer::ToJsonObject(const void* obj, const TypeInfo& type) {
    if (!obj)
        throw Halvorn::ArgumentNullException("obj");
    const TypeInfo* runtimeType = &type;
    // A held optional value is written by its own type; an empty one is null.
    if (const engine::OptionalTypeInfo* optional = type.AsOptional()) {
        // The pointer and the type must change together: for an optional int holding 5, obj now
        // points at the int and runtimeType is int, so the result is the same as for a plain 5.
        obj = optional->Get(obj);
        if (!obj)
            throw Halvorn::ArgumentNullException("obj");
        runtimeType = &optional->Value();
    }
    // A null pointer throws instead of becoming a JSON null. Callers that want to leave nulls out
    // must test first, as PrepareJsonDictionary does.
    if (IsNullValue(obj, *runtimeType))
        throw Halvorn::ArgumentNullException("obj");
    // The guard lives until the converter has returned or thrown, so it also covers the nested
    // calls the converter makes.
    DepthGuard guard(depth_, IsContainer(*runtimeType));
    return converterResolver_->ResolveToJsonObject(*runtimeType).ToJsonObject(obj, *runtimeType, *this);
}

void JsonSerializer::FromJsonObject(const JsonValue& jsonObject, const TypeInfo& type, void* target) {
    if (jsonObject.IsNull())
        throw Halvorn::ArgumentNullException("jsonObject");
    if (!target)
        throw Halvorn::ArgumentNullException("target");
    // Depth is judged by the tree, not by the target type, because the input decides how far the
    // walk descends. Reading and writing share the one counter.
    DepthGuard guard(depth_, jsonObject.IsArray() || jsonObject.IsObject());
    converterResolver_->ResolveFromJsonObject(type).FromJsonObject(type, jsonObject, *this, target);
}

const engine::ClassInfo& JsonSerializer::ClassOf(const engine::Object& obj) {
    const std::type_info* type = &typeid(obj);
    auto found = classByType_.find(type);
    if (found == classByType_.end()) {
        // A null answer is cached as well, so a class must be registered before this serializer
        // first meets an object of it.
        found = classByType_.emplace(type, engine::TypeRegistry::ClassOf(obj)).first;
    }
    if (!found->second)
        throw JsonSerializationException("The object's class is not registered for reflection.");
    return *found->second;
}

const JsonSerializer::ClassPlan& JsonSerializer::PlanOf(const engine::ClassInfo& cls) {
    auto found = plans_.find(&cls);
    if (found != plans_.end())
        return found->second;
    ClassPlan plan;
    for (const engine::FieldInfo* field : cls.Fields()) {
        // Static fields count only when the class itself declares them.
        if (field->IsStatic() && &field->Owner() != &cls)
            continue;
        plan.fields.push_back(field);
    }
    // References to unordered_map elements survive a rehash. The callers depend on that: they go
    // on iterating a plan while nested objects may add further plans.
    return plans_.emplace(&cls, std::move(plan)).first->second;
}

// Adds the object's fields to the dictionary without clearing it first. A null field is left out,
// so in the output a missing key stands for null.
void JsonSerializer::PrepareJsonDictionary(JsonObject* dictionary, const engine::Object* obj) {
    if (!dictionary)
        throw Halvorn::ArgumentNullException("dictionary");
    if (!obj)
        throw Halvorn::ArgumentNullException("obj");
    for (const engine::FieldInfo* field : PlanOf(ClassOf(*obj)).fields) {
        const void* storage = field->Address(*obj);
        if (IsNullValue(storage, field->Type()))
            continue;
        JsonValue tree = ToJsonObject(storage, field->Type());
        if (!tree.IsNull())
            dictionary->Set(field->Name(), std::move(tree));
    }
}

// Writes fields in the order of the dictionary's keys. Null values and unknown keys leave the
// object as it is, and if a conversion throws, the fields set before it keep their new values.
void JsonSerializer::Populate(engine::Object* obj, const JsonObject* dictionary) {
    if (!obj)
        throw Halvorn::ArgumentNullException("obj");
    if (!dictionary)
        throw Halvorn::ArgumentNullException("dictionary");
    const ClassPlan& plan = PlanOf(ClassOf(*obj));
    for (const auto& [key, value] : *dictionary) {
        if (value.IsNull())
            continue;
        // The field of exactly that name; a subclass's field hides a base class's.
        const engine::FieldInfo* field = nullptr;
        // Searched from the back because a subclass's fields come after those of its base class,
        // so the first hit is the most derived one.
        for (auto it = plan.fields.rbegin(); it != plan.fields.rend(); ++it) {
            if ((*it)->Name() == key) {
                field = *it;
                break;
            }
        }
        if (!field)
            continue;
        FromJsonObject(value, field->Type(), field->Address(*obj));
    }
}

}  // namespace Halvorn::MiniJSON
