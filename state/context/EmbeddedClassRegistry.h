#pragma once

#include <memory>
#include <string>

#include "foundation/assets/content/BalanceDataMapper.h"
#include "foundation/json/JsonValue.h"

// The closed registry of the classes that balance data may name in the "_t"
// tag of an embedded object of kind Base (a cost in a list of costs, a
// requirement in a group): the classes registered with the engine's reflection
// whose instances are Bases. Names from content are resolved here only.
template <class Base>
class EmbeddedClassRegistry {
  public:
    static bool IsRegistered(const std::string& name) { return Mapper::FindClass(name, &IsBase) != nullptr; }

    // A new object read from its JSON object; null with `error` set when the
    // tag names no registered class of the kind or a field does not read.
    static std::shared_ptr<Base> Read(const Halvorn::MiniJSON::JsonObject& object, std::string& error) {
        return std::shared_ptr<Base>(Mapper::ReadTagged<Base>(object, error));
    }

  private:
    using Mapper = Halvorn::AssetManagement::Content::BalanceDataMapper;
    static bool IsBase(const engine::Object& object) { return dynamic_cast<const Base*>(&object) != nullptr; }
};
