#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "state/items/BaseItem.h"

class InventoryItemDescription;
class ItemCostComponentDescription;

// The board inventory the player holds: a row of places beside the board, each holding the uid
// of one of the player's items or 0. Its stack count is its capacity, so every change of the
// count resizes the places (cutting places beyond it, appending empty ones).
class InventoryItem : public BaseItem {
  public:
    using ItemPtr = std::shared_ptr<BaseItem>;

    explicit InventoryItem(const InventoryItemDescription* description);
    ~InventoryItem() override;

    // Raised after an item took place `index`.
    engine::Event<const ItemPtr&, int> ItemAdded;
    // Raised after place `index` was emptied.
    engine::Event<const ItemPtr&, int> ItemRemoved;
    // Raised after every resize (new capacity, old number of places), also when nothing changed.
    engine::Event<int, int> InventoryCapacityChanged;

    bool isUnlocked = false;

    std::vector<std::int32_t> inventoryUids() const { return inventoryUids_; }
    // The placeholder of every empty place; not one of the player's items.
    const ItemPtr& emptyItem() const { return emptyItem_; }
    // One entry per place: the owner's item of the place's uid, else the placeholder.
    std::vector<ItemPtr> inventoryItems() const;
    // The number of places that hold an item.
    int Count() const;
    int capacity() const { return GetCount(); }
    const InventoryItemDescription* inventoryItemDescription() const;
    const ItemCostComponentDescription* itemCostComponentDescription() const;

    // Into the lowest empty place; false when locked, already inside or full.
    bool TryAdd(const ItemPtr& item);
    // Empties the first place holding the item; false when no place holds it.
    bool TryRemove(const ItemPtr& item);

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    // Fails with Halvorn::InvalidCastException for a record that is not an InventoryItemNode.
    void ReadSaveDataImpl(const ItemNode& node) override;

  private:
    void Resize();
    int IndexOf(int uid) const;

    std::vector<std::int32_t> inventoryUids_;
    ItemPtr emptyItem_;
};
