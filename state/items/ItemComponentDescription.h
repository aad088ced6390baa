#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

class ItemComponent;

// Balance data carried inside an item description. `id` identifies it within its item
// description (saved component records carry it); the base creates no live component, so a
// component description that keeps the default is pure data read from the description.
class ItemComponentDescription : public engine::Object {
  public:
    int id = 0;
    // Type tag the balance data carries with each component description; nothing reads it.
    std::string _t;

    virtual std::shared_ptr<ItemComponent> CreateItemComponent() const { return nullptr; }
};
