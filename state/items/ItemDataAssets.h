#pragma once

#include <functional>
#include <memory>
#include <string>

#include "state/items/ItemComponentDescription.h"

namespace Halvorn::MiniJSON {
class JsonObject;
}

// The closed registry of component description classes that balance data may name in the "_t"
// tag of an item description's component list. Names from content are resolved here only.
class ItemComponentDescriptionRegistry {
  public:
    using Reader =
        std::function<bool(ItemComponentDescription&, const Halvorn::MiniJSON::JsonObject&, std::string&)>;

    template <class T>
    static void Register(const std::string& name, Reader reader = {}) {
        Add(
            name, [] { return std::shared_ptr<ItemComponentDescription>(std::make_shared<T>()); },
            std::move(reader));
    }
    // The same with a reader written for T itself.
    template <class T>
    static void Register(const std::string& name,
                         bool (*read)(T&, const Halvorn::MiniJSON::JsonObject&, std::string&)) {
        Register<T>(name,
                    [read](ItemComponentDescription& component, const Halvorn::MiniJSON::JsonObject& fields,
                           std::string& error) { return read(dynamic_cast<T&>(component), fields, error); });
    }
    // A new component description read from its JSON object; null with `error` set when the tag
    // names no registered class or a field does not read.
    static std::shared_ptr<ItemComponentDescription> Read(const Halvorn::MiniJSON::JsonObject& object,
                                                          std::string& error);

  private:
    static void Add(const std::string& name,
                    std::function<std::shared_ptr<ItemComponentDescription>()> create, Reader reader);
};

// Registers the item model's balance-data classes (item descriptions, the initial items and the
// component descriptions of the player model) for the content to name. Harmless to call again.
void RegisterItemDataAssets();

// Reads the fields of ItemDescription itself, for item description subclasses' own readers.
bool ReadItemDescriptionFields(class ItemDescription& description,
                               const Halvorn::MiniJSON::JsonObject& fields, std::string& error);
