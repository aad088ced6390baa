/*
 * Writes save records as JSON objects that carry a type tag, and reads them back. Reading settles
 * the class from the tag or the declared type, checks that it fits, creates the record unless it
 * is held by value, and fills it through a cached plan of field offsets. Field values go back to
 * the mapper, which can re-enter this converter for nested records. The caches change inside const
 * methods, so calls from several threads must not overlap; JsonNodeSerializer holds its mutex
 * around them.
 */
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

// Used for error messages; an unregistered declared class is shown by its type_info name.
std::string DeclaredName(const RecordTypeInfo& record) {
    const ClassInfo* declared = record.DeclaredClass();
    return declared ? declared->Name() : std::string(record.DeclaredType().name());
}

// The type tag of a record object: the first member as the writer puts it, else wherever it is.
const JsonValue* TypeTagOf(const JsonObject& map) {
    if (map.begin() != map.end() && map.begin()->first.view() == NodeJsonConverter::kTypeKey)
        return &map.begin()->second;
    return map.Find(NodeJsonConverter::kTypeKey);
}

// Offsets are measured from this address in PlanOf and added back to it in Read, so both have to
// start from the engine::Object part of the record.
const char* AddressOf(const engine::Object& record) {
    return reinterpret_cast<const char*>(&record);
}

}  // namespace

const ClassInfo* NodeJsonConverter::ClassOf(const engine::Object& record) const {
    const std::type_info* type = &typeid(record);
    // A null answer is remembered too, so a record class has to be registered before this
    // converter first writes one of its records.
    auto found = classByType_.find(type);
    if (found == classByType_.end())
        found = classByType_.emplace(type, TypeRegistry::ClassOf(record)).first;
    return found->second;
}

// The class is a save record that may be stored where `declared` is expected.
bool NodeJsonConverter::Fits(const RecordTypeInfo& declared, const ClassInfo& cls) const {
    // The key is the pair of addresses, which holds only while both descriptors stay alive and in
    // place.
    const std::pair<const void*, const void*> key(&declared, &cls);
    auto found = fits_.find(key);
    if (found == fits_.end())
        found = fits_.emplace(key, IsRecordClass(cls) && declared.Accepts(cls)).first;
    return found->second;
}

// The tag's class as the type converter finds it; tags found before are answered from memory.
const ClassInfo* NodeJsonConverter::NamedClass(const JsonValue& tag,
                                               MiniJSON::IJsonSerializer& serializer) const {
    const auto text = tag.TryString();
    if (text) {
        // A slot with a null cls has not been filled yet. Tags that are not strings skip this
        // search and go straight to the type converter.
        for (const KnownTag& known : knownTags_) {
            if (known.cls && std::string_view(known.text) == std::string_view(*text))
                return known.cls;
        }
    }
    const ClassInfo* named = nullptr;
    serializer.FromJsonObject(tag, TypeUtils::TypeObjectType(), &named);
    // Failed lookups are not kept. The slots form a ring: after the last one is filled,
    // nextKnownTag_ wraps to 0 and the oldest entry is overwritten.
    if (text && named) {
        knownTags_[nextKnownTag_] = {std::string(*text), named};
        nextKnownTag_ = (nextKnownTag_ + 1) % knownTags_.size();
    }
    return named;
}

const NodeJsonConverter::ReadPlan* NodeJsonConverter::PlanOf(const ClassInfo& cls,
                                                             engine::Object& record) const {
    // The offsets are taken from this one record and reused for later ones, which is valid only
    // when the record's dynamic type is exactly the class's own.
    if (std::type_index(typeid(record)) != cls.Type())
        return nullptr;
    auto found = plans_.find(&cls);
    if (found != plans_.end())
        return found->second.get();
    // The fields the mapper reads (a base class's static fields left out), as the mapper orders them.
    auto plan = std::make_unique<ReadPlan>();
    for (const engine::FieldInfo* field : cls.Fields()) {
        if (field->IsStatic() && &field->Owner() != &cls)
            continue;
        FieldPlan entry;
        entry.name = field->Name();
        entry.field = field;
        entry.isStatic = field->IsStatic();
        if (!entry.isStatic)
            entry.offset = static_cast<const char*>(field->Address(record)) - AddressOf(record);
        plan->typeKeyIsField = plan->typeKeyIsField || entry.name == kTypeKey;
        // A later field of the same name hides the earlier one. If a base class and its subclass
        // both list uid, in that order, the base's entry is marked hidden and Read passes it over.
        for (FieldPlan& earlier : plan->fields) earlier.hidden = earlier.hidden || earlier.name == entry.name;
        plan->fields.push_back(entry);
    }
    // Hidden fields are zeroed as well, since no key will ever reach them. Static fields are left
    // alone, because they are shared by all records.
    for (const engine::FieldInfo* field : cls.Fields()) {
        if (!field->IsStatic()) {
            plan->zeroed.emplace_back(static_cast<const char*>(field->Address(record)) - AddressOf(record),
                                      &field->Type());
        }
    }
    // The plan lives on the heap behind its pointer, so the address handed out stays valid when
    // nested records add plans while an outer Read is still using its own.
    return plans_.emplace(&cls, std::move(plan)).first->second.get();
}

void NodeJsonConverter::Read(const ClassInfo& cls, engine::Object& record, const JsonObject& map,
                             MiniJSON::IJsonSerializer& serializer) const {
    const ReadPlan* plan = PlanOf(cls, record);
    if (!plan) {
        // Without usable offsets the class zeroes the record and the mapper fills it by its own
        // field lookup.
        cls.ZeroFields(record);
        serializer.Populate(&record, &map);
        return;
    }
    char* base = const_cast<char*>(AddressOf(record));
    // Zeroing comes before any value is read, so a field with no key, or with a null one, ends up
    // zero and not at its initialiser.
    for (const auto& [offset, type] : plan->zeroed) type->Zero(base + offset);
    // The field of exactly the key's name, a subclass's hiding a base class's:
    // the one after the last match when it fits, else a search from the end.
    const std::size_t count = plan->fields.size();
    // Expects keys in field order. With fields a, b, c and keys a, c: a matches at 0 and next
    // becomes 1; c is not b, so the search finds it at 2 and next becomes 3.
    std::size_t next = 0;
    for (const auto& [key, value] : map) {
        if (value.IsNull())
            continue;
        const std::string_view name = key.view();
        // The tag has already chosen the class; it is read as data only when the class has a field
        // of that name.
        if (!plan->typeKeyIsField && name == kTypeKey)
            continue;
        const FieldPlan* field = nullptr;
        // A hidden field is refused even when its name matches, so that the search from the end
        // finds the one hiding it.
        if (next < count && !plan->fields[next].hidden && plan->fields[next].name == name) {
            field = &plan->fields[next++];
        } else {
            for (std::size_t i = count; i-- > 0;) {
                if (plan->fields[i].name == name) {
                    field = &plan->fields[i];
                    next = i + 1;
                    break;
                }
            }
        }
        if (!field)
            continue;
        // A static field has no offset in the record, so its address is asked for each time.
        void* storage = field->isStatic ? field->field->Address(record) : base + field->offset;
        serializer.FromJsonObject(value, field->field->Type(), storage);
    }
}

NodeJsonConverter::NodeJsonConverter() {
    RegisterNodeTypes();
}

// The other conversions use AsRecord() without a check, so they rely on this having accepted the
// type. A declared class that is not registered is turned down.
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
    // The tag is added before the fields, which puts it where TypeTagOf looks first. It names the
    // record's actual class, so a subclass held through a base pointer is restored as itself.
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

    // Without a tag, the declared class is the one read.
    const ClassInfo* cls = record.DeclaredClass();
    if (const JsonValue* tag = TypeTagOf(*map)) {
        const ClassInfo* named = NamedClass(*tag, serializer);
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
        // A subclass passes Fits but has no room in storage of the declared class, so the types
        // must be equal here.
        if (cls->Type() != record.DeclaredType()) {
            throw Halvorn::InvalidCastException("Record type '" + cls->Name() +
                                                "' cannot be stored in a field of type '" +
                                                DeclaredName(record) + "'.");
        }
        Read(*cls, *instance, *map, serializer);
        return;
    }

    // Tested before creation, since an abstract class has no instances.
    if (cls->IsAbstract()) {
        record.Set(target, nullptr);  // an abstract class reads as no record
        return;
    }
    const auto cannotCreate = [&] {
        return MiniJSON::JsonSerializationException("Record type '" + cls->Name() + "' cannot be created.");
    };
    const auto doesNotFit = [&] {
        return Halvorn::InvalidCastException(
            "Record type '" + cls->Name() + "' does not fit a field of type '" + DeclaredName(record) + "'.");
    };
    if (record.Holder() == engine::RecordHolder::SharedPtr) {
        // The record and its count in one block.
        std::shared_ptr<engine::Object> instance = cls->CreateShared();
        if (!instance)
            throw cannotCreate();
        // The record is filled before it is stored. If a field fails to read, the exception leaves
        // target as it was and the smart pointer frees the half-read record.
        Read(*cls, *instance, *map, serializer);
        if (!record.SetShared(target, std::move(instance)))
            throw doesNotFit();
        return;
    }
    std::unique_ptr<engine::Object> instance = cls->Create();
    if (!instance)
        throw cannotCreate();
    Read(*cls, *instance, *map, serializer);
    // Ownership passes to the target's pointer; a refusal is reported as a type that does not fit.
    if (!record.Set(target, std::move(instance)))
        throw doesNotFit();
}

}  // namespace Halvorn::Serialization::Json
