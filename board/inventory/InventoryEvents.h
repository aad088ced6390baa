#pragma once

#include <memory>
#include <vector>

#include "foundation/events/IEventArgs.h"
#include "state/costs/ResourceCostDescription.h"

class BaseItem;
class InventoryItem;
class Slot;

// Posted when a board item took a place in the inventory; `slot` is where it came from.
class ItemAddedToInventoryEventArgs : public IEventArgs {
  public:
    ItemAddedToInventoryEventArgs(Slot* slot, std::shared_ptr<BaseItem> item)
        : slot(slot), item(std::move(item)) {}

    Slot* slot = nullptr;
    std::shared_ptr<BaseItem> item;
};

// Posted when an item went back from the inventory to the board; `slot` received it.
class ItemRemovedFromInventoryEventArgs : public IEventArgs {
  public:
    explicit ItemRemovedFromInventoryEventArgs(Slot* slot) : slot(slot) {}

    Slot* slot = nullptr;
};

// Posted when a place was bought, with what was paid.
class InventorySlotPurchasedEventArgs : public IEventArgs {
  public:
    explicit InventorySlotPurchasedEventArgs(ResourceCostList deductedCosts)
        : deductedCosts(std::move(deductedCosts)) {}

    ResourceCostList deductedCosts;
};

// Posted once, when the inventory was unlocked.
class InventoryUnlockedEventArgs : public IEventArgs {
  public:
    explicit InventoryUnlockedEventArgs(InventoryItem* inventoryItem) : inventoryItem(inventoryItem) {}

    InventoryItem* inventoryItem = nullptr;
};
