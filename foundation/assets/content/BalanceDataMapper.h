#pragma once

#include <memory>
#include <string>

#include "engine/reflection/ClassInfo.h"
#include "foundation/json/JsonValue.h"

namespace Halvorn::AssetManagement::Content {

// Receives the references and bound calls met while reading, to be resolved
// once every object they may point at exists (the second pass of a template).
// `storage` stays valid until then: it lies in a field of a record the reader
// made, never in a temporary.
class IDeferredLinks {
  public:
    virtual ~IDeferredLinks() = default;
    // The reference at `storage` is to point at the object at `path`.
    virtual void Reference(const engine::ReferenceTypeInfo& type, void* storage, const std::string& path,
                           const std::string& field) = 0;
    // The call at `storage` is to be bound to `method` of the object at `targetPath`.
    virtual void Call(const engine::CallTypeInfo& type, void* storage, const std::string& targetPath,
                      const std::string& method, const std::string& field) = 0;
};

// How a read starts and what it accepts.
struct MapperOptions {
    enum class Start {
        ClassDefaults,  // records start as their class makes them (balance data, templates)
        Zeroed,         // every reflected field starts zero, false, empty or null (save records)
    };
    Start start = Start::ClassDefaults;
    // A key that names no field or property of the class fails the read (template
    // files); balance data passes such keys over.
    bool unknownKeysFail = false;
    // Where references ("Panel/Icon") and bound calls ({"target": "Panel",
    // "method": "Close"}) go; without it a field of either kind fails.
    IDeferredLinks* links = nullptr;
};

// The one way from data to described objects: a class registered with the
// engine's reflection (engine::Reflect<T>("Name").Base<B>().Field(...)) is
// read field by field (and property by property) from its JSON object, an
// embedded object by the class its "_t" tag names. A field absent or null
// keeps what the read starts with (see MapperOptions::Start); unknown keys are
// passed over unless the options say otherwise. Every failure answers false
// with a message that names the class and the field, which the content check
// reports with the asset's address.
//
// Field types: bool, int, float, std::string, registered enumerations (a member
// name or its value), values reflected through engine::ReflectedAs (a
// description id, an asset address, a point "[x, y]", a colour "#RRGGBB"), records
// held by value (a nested object) or by owning pointer (a tagged object of any
// registered class of the declared base; an object without a tag is of the
// declared class itself when that class can be made), std::vector and
// std::optional of these, and references and bound calls (see IDeferredLinks).
class BalanceDataMapper {
  public:
    // Reads the fields of `record`, an instance of `cls`.
    static bool ReadFields(engine::Object& record, const engine::ClassInfo& cls,
                           const MiniJSON::JsonObject& fields, std::string& error);
    static bool ReadFields(engine::Object& record, const engine::ClassInfo& cls,
                           const MiniJSON::JsonObject& fields, const MapperOptions& options,
                           std::string& error);
    // Reads the fields of `record` through its own registered class; a class
    // that is not registered has no fields to read.
    static bool ReadFields(engine::Object& record, const MiniJSON::JsonObject& fields, std::string& error);

    // Reads one value of `type` into `storage` (a field or a property's
    // temporary); `field` names it in messages.
    static bool ReadValue(const MiniJSON::JsonValue& value, const engine::TypeInfo& type, void* storage,
                          const std::string& field, const MapperOptions& options, std::string& error);
    // Reads one property of `record` through its setter. References and
    // bound calls cannot be held by a property (its value is a temporary).
    static bool ReadProperty(const MiniJSON::JsonValue& value, const engine::PropertyInfo& property,
                             engine::Object& record, const MapperOptions& options, std::string& error);

    // A new instance of `cls` as the options start it (null when it cannot be made).
    static std::unique_ptr<engine::Object> Create(const engine::ClassInfo& cls, const MapperOptions& options);

    // The registered class the "_t" tag of `object` names, made and read; null
    // with `error` set when there is no tag, the name is not registered, or the
    // class is not an `isBase` (a check on an instance).
    static std::unique_ptr<engine::Object> ReadTagged(const MiniJSON::JsonObject& object,
                                                      bool (*isBase)(const engine::Object&),
                                                      std::string& error);
    static std::unique_ptr<engine::Object> ReadTagged(const MiniJSON::JsonObject& object,
                                                      bool (*isBase)(const engine::Object&),
                                                      const MapperOptions& options, std::string& error);
    template <class Base>
    static std::unique_ptr<Base> ReadTagged(const MiniJSON::JsonObject& object, std::string& error) {
        std::unique_ptr<engine::Object> read = ReadTagged(
            object, [](const engine::Object& o) { return dynamic_cast<const Base*>(&o) != nullptr; }, error);
        return std::unique_ptr<Base>(dynamic_cast<Base*>(read.release()));
    }

    // The registered class named `name` when its instances are `isBase`s; else null.
    static const engine::ClassInfo* FindClass(const std::string& name, bool (*isBase)(const engine::Object&));
};

}  // namespace Halvorn::AssetManagement::Content
