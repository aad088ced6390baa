#pragma once

#include <memory>
#include <string>

#include "state/items/ItemComponentDescription.h"

namespace Halvorn::MiniJSON {
class JsonObject;
}

// The closed registry of component description classes that balance data may name in the "_t"
// tag of an item description's component list: the reflected subclasses of ItemComponentDescription.
class ItemComponentDescriptionRegistry {
  public:
    // A new component description read from its JSON object, with its tag kept in `_t`; null
    // with `error` set when the tag names no registered class or a field does not read.
    static std::shared_ptr<ItemComponentDescription> Read(const Halvorn::MiniJSON::JsonObject& object,
                                                          std::string& error);
};

// Registers the item model's balance-data classes (item descriptions, the initial items and the
// component descriptions of the player model) for the content to name. Harmless to call again.
void RegisterItemDataAssets();

// Reads the fields of ItemDescription itself, for item description subclasses' own readers.
bool ReadItemDescriptionFields(class ItemDescription& description,
                               const Halvorn::MiniJSON::JsonObject& fields, std::string& error);
