#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/assets/content/BalanceDataMapper.h"
#include "foundation/json/JsonValue.h"

// The closed registry of the classes that balance data may name in the "_t"
// tag of an embedded object of kind Base (a cost in a list of costs, a
// requirement in a group). Names from content are resolved here only. A class
// registered with the engine's reflection whose instances are Bases is found by
// its reflected name and read by its reflected fields, with no entry here.
template <class Base>
class EmbeddedClassRegistry {
  public:
    using Reader = std::function<bool(Base&, const Halvorn::MiniJSON::JsonObject&, std::string&)>;

    template <class T>
    static void Register(const std::string& name,
                         bool (*read)(T&, const Halvorn::MiniJSON::JsonObject&, std::string&) = nullptr) {
        Classes()[name] =
            Entry{[] { return std::shared_ptr<Base>(std::make_shared<T>()); },
                  [read](Base& object, const Halvorn::MiniJSON::JsonObject& fields, std::string& error) {
                      return read ? read(dynamic_cast<T&>(object), fields, error)
                                  : Mapper::ReadFields(object, fields, error);
                  }};
    }

    static bool IsRegistered(const std::string& name) {
        return Classes().count(name) != 0 || Mapper::FindClass(name, &IsBase);
    }

    // A new object read from its JSON object; null with `error` set when the
    // tag names no registered class or a field does not read.
    static std::shared_ptr<Base> Read(const Halvorn::MiniJSON::JsonObject& object, std::string& error) {
        const Halvorn::MiniJSON::JsonValue* tag = object.Find("_t");
        const std::string* name = tag ? tag->TryString() : nullptr;
        if (!name) {
            error = "an embedded object names no class (\"_t\")";
            return nullptr;
        }
        auto found = Classes().find(*name);
        if (found == Classes().end())
            return std::shared_ptr<Base>(Mapper::ReadTagged<Base>(object, error));
        std::shared_ptr<Base> created = found->second.create();
        if (!found->second.read(*created, object, error))
            return nullptr;
        return created;
    }

  private:
    using Mapper = Halvorn::AssetManagement::Content::BalanceDataMapper;
    static bool IsBase(const engine::Object& object) { return dynamic_cast<const Base*>(&object) != nullptr; }
    struct Entry {
        std::function<std::shared_ptr<Base>()> create;
        Reader read;
    };
    static std::map<std::string, Entry>& Classes() {
        static std::map<std::string, Entry> classes;
        return classes;
    }
};
