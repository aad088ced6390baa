#pragma once

#include <memory>

#include "board/model/Slot.h"
#include "foundation/events/IEventArgs.h"

class BaseItem;
class ItemDescription;
class ResourceRewardDescription;

// Posted after two items merged: `itemDescription` is the merge result.
class ItemsMergedEventArgs : public IEventArgs {
  public:
    ItemsMergedEventArgs(Slot* destination, Slot* origin)
        : destination(destination),
          origin(origin),
          itemDescription(destination ? destination->itemDescription() : nullptr) {}

    Slot* destination = nullptr;
    Slot* origin = nullptr;
    const ItemDescription* itemDescription = nullptr;
};

// Posted when a mixer took an ingredient: `itemDescription` is the ingredient.
class ItemsMixedEventArgs : public IEventArgs {
  public:
    ItemsMixedEventArgs(Slot* destination, Slot* origin)
        : destination(destination),
          origin(origin),
          itemDescription(origin ? origin->itemDescription() : nullptr) {}

    Slot* destination = nullptr;
    Slot* origin = nullptr;
    const ItemDescription* itemDescription = nullptr;
};

// Posted when an item was sold from a slot for its sell value.
class ItemSoldEventArgs : public IEventArgs {
  public:
    ItemSoldEventArgs(Slot* slot, std::shared_ptr<BaseItem> item, const ResourceRewardDescription* reward)
        : slot(slot), item(std::move(item)), reward(reward) {}

    Slot* slot = nullptr;
    std::shared_ptr<BaseItem> item;
    const ResourceRewardDescription* reward = nullptr;
    const ItemDescription* itemDescription() const;
};

// Posted when a sold item came back to the board (at `slot`).
class ItemUnsoldEventArgs : public IEventArgs {
  public:
    ItemUnsoldEventArgs(Slot* slot, std::shared_ptr<BaseItem> item, const ResourceRewardDescription* reward)
        : slot(slot), item(std::move(item)), reward(reward) {}

    Slot* slot = nullptr;
    std::shared_ptr<BaseItem> item;
    const ResourceRewardDescription* reward = nullptr;
    const ItemDescription* itemDescription() const;
};
