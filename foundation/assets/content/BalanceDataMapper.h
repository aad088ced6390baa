#pragma once

#include <memory>
#include <string>

#include "engine/reflection/ClassInfo.h"
#include "foundation/json/JsonValue.h"

namespace Halvorn::AssetManagement::Content {

// The one way from balance data to described objects: a class registered with
// the engine's reflection (engine::Reflect<T>("Name").Base<B>().Field(...)) is
// read field by field from its JSON object, an embedded object by the class its
// "_t" tag names. A field absent or null keeps what the class starts with;
// unknown keys are passed over. Every failure answers false with a message that
// names the class and the field, which the content check reports with the
// asset's address.
//
// Field types: bool, int, float, std::string, registered enumerations (a member
// name or its value), values reflected through engine::ReflectedAs (a
// description id), records held by value (a nested object) or by owning
// pointer (a tagged object of any registered class of the declared base; an
// object without a tag is of the declared class itself when that class can be
// made), and std::vector and std::optional of these.
class BalanceDataMapper {
  public:
    // Reads the fields of `record`, an instance of `cls`.
    static bool ReadFields(engine::Object& record, const engine::ClassInfo& cls,
                           const MiniJSON::JsonObject& fields, std::string& error);
    // Reads the fields of `record` through its own registered class; a class
    // that is not registered has no fields to read.
    static bool ReadFields(engine::Object& record, const MiniJSON::JsonObject& fields, std::string& error);

    // The registered class the "_t" tag of `object` names, made and read; null
    // with `error` set when there is no tag, the name is not registered, or the
    // class is not an `isBase` (a check on an instance).
    static std::unique_ptr<engine::Object> ReadTagged(const MiniJSON::JsonObject& object,
                                                      bool (*isBase)(const engine::Object&),
                                                      std::string& error);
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
