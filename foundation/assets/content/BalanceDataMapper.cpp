/*
 * Fills registered classes from parsed JSON, using their reflection data to decide how each value
 * is read. ReadFields walks a class's fields and properties and passes each present value to
 * ReadValue, which picks a reader by kind; records and lists lead back into the same functions, so
 * nesting follows the data. ReadTagged chooses the class from the object itself. The options
 * travel down through the nested readers and set the starting values, the treatment of unknown
 * keys and the receiver of links. Failure is reported by a false or null return with a message in
 * error.
 */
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
    // The answer depends on the class and the predicate together, so both form the key. Answers
    // stay for the life of the process, and later lookups make no further sample.
    static std::mutex mutex;
    static std::map<std::pair<const engine::ClassInfo*, bool (*)(const engine::Object&)>, bool> answers;
    {
        std::lock_guard lock(mutex);
        const auto found = answers.find({&cls, isBase});
        if (found != answers.end())
            return found->second;
    }
    // The sample is made with the mutex unlocked, so a constructor that leads back here does not
    // block on it. Two threads may then both work out the same answer; emplace keeps whichever
    // came first.
    const std::unique_ptr<engine::Object> sample = cls.Create();
    const bool answer = sample && isBase(*sample);
    std::lock_guard lock(mutex);
    answers.emplace(std::make_pair(&cls, isBase), answer);
    return answer;
}

using Options = MapperOptions;

// Declared ahead because lists and converted values call back into it for their contents. The
// storage must point to an object of exactly the kind the type describes, and error has a meaning
// only after a false return.
bool ReadValue(const JsonValue& value, const TypeInfo& type, void* storage, const std::string& name,
               const Options& options, std::string& error);

bool ReadEnum(const JsonValue& value, const engine::EnumTypeInfo& type, void* storage,
              const std::string& name, std::string& error) {
    // A number is passed on without a lookup among the member names; only texts are matched
    // against them.
    if (value.IsInteger()) {
        type.Set(storage, value.AsInteger());
        return true;
    }
    if (!value.IsString())
        return Fields::Fail(error, name, "a member name");
    const engine::EnumInfo* members = type.Enum();
    // An enum without member information takes this path too: no name can match, so every text is
    // refused.
    const std::optional<int64_t> member = members ? members->ValueOf(value.AsString()) : std::nullopt;
    if (!member) {
        error = "the field \"" + name + "\" names no member: \"" + value.AsString() + "\"";
        return false;
    }
    type.Set(storage, *member);
    return true;
}

bool ReadRecord(const JsonValue& value, const engine::RecordTypeInfo& type, void* storage,
                const std::string& name, const Options& options, std::string& error) {
    const JsonObject* object = value.TryObject();
    if (!object)
        return Fields::Fail(error, name, "an object");
    // A record held by value already exists inside its owner, so it is filled in place and its
    // class is fixed. A "_t" key in the object does not select another class here.
    if (type.Holder() == engine::RecordHolder::Value) {
        const engine::ClassInfo* cls = type.DeclaredClass();
        if (!cls) {
            error = "the field \"" + name + "\" holds a class that is not registered";
            return false;
        }
        // Wipes what the constructor put there, so keys missing from the object leave zeros
        // instead of the class's defaults.
        if (options.start == Options::Start::Zeroed)
            cls->ZeroFields(*type.Get(storage));
        return BalanceDataMapper::ReadFields(*type.Get(storage), *cls, *object, options, error);
    }
    // An object without a tag is of the declared class, when that class can be made.
    const engine::ClassInfo* declared = type.DeclaredClass();
    std::unique_ptr<engine::Object> read;
    // An object with a tag goes to ReadTagged, and so does one without a tag whose declared class
    // is unknown or cannot be made; the latter then fails with the message about the missing "_t".
    if (!object->Find("_t") && declared && declared->CanCreate()) {
        read = BalanceDataMapper::Create(*declared, options);
        if (!BalanceDataMapper::ReadFields(*read, *declared, *object, options, error))
            return false;
    } else {
        // The predicate accepts any class, because Set below decides whether the object fits the
        // field.
        read = BalanceDataMapper::ReadTagged(
            *object, [](const engine::Object&) { return true; }, options, error);
        if (!read)
            error = "the field \"" + name + "\": " + error;
    }
    if (!read)
        return false;
    // The name is fetched before the move, since read is empty afterwards and the message could no
    // longer ask for its class.
    const std::string className = engine::TypeRegistry::ClassOf(*read)->Name();
    if (!type.Set(storage, std::move(read))) {
        error = "the class '" + className + "' in the field \"" + name + "\" is not of the requested type";
        return false;
    }
    return true;
}

bool ReadList(const JsonValue& value, const engine::ListTypeInfo& type, void* storage,
              const std::string& name, const Options& options, std::string& error) {
    const JsonArray* array = value.TryArray();
    if (!array)
        return Fields::Fail(error, name, "an array");
    // For converted elements the checks look at the stored form: a list of AssetReference, which
    // is stored as text, must therefore be an array of texts.
    const TypeInfo& element = type.Element();
    // What each element must be, named in the message when one is not.
    const TypeInfo& stored = element.AsConverted() ? element.AsConverted()->Stored() : element;
    const bool ids = stored.Kind() == FieldKind::Int32;
    const bool texts = stored.Kind() == FieldKind::String;
    const bool numbers = stored.Kind() == FieldKind::Float;
    // Reserved up front: deferred links keep the elements' addresses.
    type.Clear(storage);
    type.Reserve(storage, array->size());
    for (const JsonValue& item : *array) {
        // Each item is checked just before it is appended. With [3, 5, "x"] for a list of Int32, 3
        // and 5 are already stored when the third item fails with "an array of ids", so a failed
        // read leaves a partly filled list.
        if (ids && !item.IsInteger())
            return Fields::Fail(error, name, "an array of ids");
        if (texts && !item.IsString())
            return Fields::Fail(error, name, "an array of texts");
        if (numbers && !item.IsNumber())
            return Fields::Fail(error, name, "an array of numbers");
        if (element.AsRecord() && !item.IsObject())
            return Fields::Fail(error, name, "an array of objects");
        // Follows the same starting rule as Create, so keys missing from a record element leave
        // zeros or defaults to match the rest of the data.
        void* added =
            options.start == Options::Start::Zeroed ? type.Append(storage) : type.AppendDefault(storage);
        if (!ReadValue(item, element, added, name, options, error))
            return false;
    }
    return true;
}

bool ReadConverted(const JsonValue& value, const engine::ConvertedTypeInfo& converted, void* storage,
                   const std::string& name, const Options& options, std::string& error) {
    // The stored form is a temporary: it cannot hold a link to resolve later.
    Options inner = options;
    inner.links = nullptr;
    // Emptied so that the check after the load can tell the two failures apart: a message means
    // the stored form could not be read, while none means that it was read but the conversion
    // refused it.
    error.clear();
    if (converted.LoadWith(storage, [&](void* stored) {
            return ReadValue(value, converted.Stored(), stored, name, inner, error);
        }))
        return true;
    if (error.empty())
        error = "the field \"" + name + "\" is not " + std::string(converted.FormName());
    return false;
}

bool ReadReference(const JsonValue& value, const engine::ReferenceTypeInfo& type, void* storage,
                   const std::string& name, const Options& options, std::string& error) {
    if (!value.IsString())
        return Fields::Fail(error, name, "a path inside the template");
    if (!options.links) {
        error =
            "the field \"" + name + "\" holds a reference, which only a field of a template's component can";
        return false;
    }
    // Only the path and the address of the field are handed over here. The field must stay where
    // it is until the link is resolved, which is why ReadList reserves its space before appending.
    options.links->Reference(type, storage, value.AsString(), name);
    return true;
}

bool ReadCall(const JsonValue& value, const engine::CallTypeInfo& type, void* storage,
              const std::string& name, const Options& options, std::string& error) {
    if (!options.links) {
        error =
            "the field \"" + name + "\" holds a bound call, which only a field of a template's component can";
        return false;
    }
    // Checks one call completely before handing it on, so an entry that lacks a text target or
    // method registers nothing.
    const auto bind = [&](const JsonValue& item) {
        const JsonObject* call = item.TryObject();
        const JsonValue* target = call ? call->Find("target") : nullptr;
        const JsonValue* method = call ? call->Find("method") : nullptr;
        if (!target || !target->IsString() || !method || !method->IsString())
            return Fields::Fail(error, name, "a call {\"target\": path, \"method\": name}");
        options.links->Call(type, storage, target->AsString(), method->AsString(), name);
        return true;
    };
    // A field for a single call takes the object directly, and one for many takes an array. An
    // empty array succeeds without binding anything; when a later entry fails, the calls before it
    // have already been handed over.
    if (!type.Many())
        return bind(value);
    const JsonArray* calls = value.TryArray();
    if (!calls)
        return Fields::Fail(error, name, "an array of calls");
    for (const JsonValue& item : *calls) {
        if (!bind(item))
            return false;
    }
    return true;
}

bool ReadValue(const JsonValue& value, const TypeInfo& type, void* storage, const std::string& name,
               const Options& options, std::string& error) {
    // The casts below are unchecked: they rely on Kind() matching the real type behind storage.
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
            return ReadRecord(value, *type.AsRecord(), storage, name, options, error);
        case FieldKind::List:
            return ReadList(value, *type.AsList(), storage, name, options, error);
        case FieldKind::Optional:
            // The value is created inside the optional before it is read, so after a failed read
            // the optional still holds one. A key that is not present does not get this far and
            // leaves the optional as it was.
            return ReadValue(value, type.AsOptional()->Value(),
                             options.start == Options::Start::Zeroed
                                 ? type.AsOptional()->Emplace(storage)
                                 : type.AsOptional()->EmplaceDefault(storage),
                             name, options, error);
        case FieldKind::Converted:
            return ReadConverted(value, *type.AsConverted(), storage, name, options, error);
        case FieldKind::Reference:
            return ReadReference(value, *type.AsReference(), storage, name, options, error);
        case FieldKind::Call:
            return ReadCall(value, *type.AsCall(), storage, name, options, error);
        default:
            break;
    }
    // Reached by the kinds without a case above; the message gives the kind so the class's
    // declaration can be found.
    error = std::string("the field \"") + name + "\" is of a kind balance data does not hold (" +
            engine::FieldKindName(type.Kind()) + ")";
    return false;
}

}  // namespace

bool BalanceDataMapper::ReadFields(engine::Object& record, const engine::ClassInfo& cls,
                                   const JsonObject& fields, std::string& error) {
    return ReadFields(record, cls, fields, MapperOptions{}, error);
}

bool BalanceDataMapper::ReadFields(engine::Object& record, const engine::ClassInfo& cls,
                                   const JsonObject& fields, const MapperOptions& options,
                                   std::string& error) {
    // A key that is not present leaves the field as it is, so the record's earlier content serves
    // as the default. Reading stops at the first failure, and what was read until then stays in
    // the record.
    for (const engine::FieldInfo* field : cls.Fields()) {
        if (field->IsStatic())
            continue;
        const JsonValue* value = Fields::Present(fields, field->Name());
        if (!value)
            continue;
        if (!ReadValue(*value, field->Type(), field->Address(record), field->Name(), options, error)) {
            // Each level puts its class in front, so the message reads as a path. An unknown key x
            // in a by-value record of class Inner within Outer gives: Outer: Inner: unknown field
            // "x".
            error = cls.Name() + ": " + error;
            return false;
        }
    }
    // Properties come after all the fields, so code that runs on writing one finds the record's
    // fields already read.
    for (const engine::PropertyInfo* property : cls.Properties()) {
        const JsonValue* value = Fields::Present(fields, property->Name());
        if (value && !ReadProperty(*value, *property, record, options, error)) {
            error = cls.Name() + ": " + error;
            return false;
        }
    }
    // Checked last, so the record is already filled when an unknown key makes the read fail. The
    // tag is exempt, because tagged objects arrive here with their "_t" still among the keys.
    if (options.unknownKeysFail) {
        for (const auto& [key, value] : fields) {
            (void)value;
            if (key != "_t" && !cls.FindField(key) && !cls.FindProperty(key)) {
                error = cls.Name() + ": unknown field \"" + key + "\"";
                return false;
            }
        }
    }
    return true;
}

bool BalanceDataMapper::ReadValue(const JsonValue& value, const engine::TypeInfo& type, void* storage,
                                  const std::string& field, const MapperOptions& options,
                                  std::string& error) {
    // The full qualification is needed: inside the class the plain name finds this member, which
    // would call itself instead of the reader above.
    return Halvorn::AssetManagement::Content::ReadValue(value, type, storage, field, options, error);
}

bool BalanceDataMapper::ReadProperty(const JsonValue& value, const engine::PropertyInfo& property,
                                     engine::Object& record, const MapperOptions& options,
                                     std::string& error) {
    MapperOptions inner = options;
    // The value is read into a temporary and not into the record, so a link must not keep its
    // address. A reference or bound call in a property therefore fails with the reader's message.
    inner.links = nullptr;
    return property.Write(record, [&](void* temporary) {
        return Halvorn::AssetManagement::Content::ReadValue(value, property.Type(), temporary,
                                                            property.Name(), inner, error);
    });
}

std::unique_ptr<engine::Object> BalanceDataMapper::Create(const engine::ClassInfo& cls,
                                                          const MapperOptions& options) {
    // Zeroed gives an instance whose missing keys read as zeros; otherwise the constructor's
    // defaults remain.
    return options.start == MapperOptions::Start::Zeroed ? cls.CreateZeroed() : cls.Create();
}

bool BalanceDataMapper::ReadFields(engine::Object& record, const JsonObject& fields, std::string& error) {
    const engine::ClassInfo* cls = engine::TypeRegistry::ClassOf(record);
    // A record whose class is not registered counts as read, with nothing changed.
    return !cls || ReadFields(record, *cls, fields, error);
}

const engine::ClassInfo* BalanceDataMapper::FindClass(const std::string& name,
                                                      bool (*isBase)(const engine::Object&)) {
    const engine::ClassInfo* cls = engine::TypeRegistry::FindClass(name);
    // Null stands both for an unknown name and for a class that does not satisfy the predicate.
    // The first question about a class makes a sample instance, so its constructor runs here.
    return cls && MakesA(*cls, isBase) ? cls : nullptr;
}

std::unique_ptr<engine::Object> BalanceDataMapper::ReadTagged(const JsonObject& object,
                                                              bool (*isBase)(const engine::Object&),
                                                              std::string& error) {
    return ReadTagged(object, isBase, MapperOptions{}, error);
}

std::unique_ptr<engine::Object> BalanceDataMapper::ReadTagged(const JsonObject& object,
                                                              bool (*isBase)(const engine::Object&),
                                                              const MapperOptions& options,
                                                              std::string& error) {
    const JsonValue* tag = object.Find("_t");
    // A tag that is not a text is treated like a missing one.
    const auto name = tag ? tag->TryString() : std::nullopt;
    if (!name) {
        error = "an embedded object names no class (\"_t\")";
        return nullptr;
    }
    const engine::ClassInfo* cls = engine::TypeRegistry::FindClass(*name);
    // A registered class that cannot be made gets the same message as an unregistered one.
    if (!cls || !cls->CanCreate()) {
        error = "unknown class '" + *name + "'";
        return nullptr;
    }
    // Tested before the real object is created, so no fields are read into an object of the wrong
    // class.
    if (!MakesA(*cls, isBase)) {
        error = "the class '" + *name + "' is not of the requested type";
        return nullptr;
    }
    std::unique_ptr<engine::Object> created = Create(*cls, options);
    // On failure the half-filled object is destroyed with its pointer, so the caller gets either a
    // complete record or null, unlike ReadFields on a record of the caller's own.
    if (!ReadFields(*created, *cls, object, options, error))
        return nullptr;
    return created;
}

}  // namespace Halvorn::AssetManagement::Content
