#pragma once

#include <memory>
#include <vector>

#include "board/inventory/views/InventoryConsumers.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"

namespace engine {
class Transform;
}

class ItemDisplay;

// One place display per inventory place, made from the group's template under its own
// transform. Displays are only ever appended, never destroyed here.
class InventoryItemGroupDisplay : public ItemDescriptionGroupDisplay {
  public:
    std::vector<ItemDisplay*> itemDisplays() const;
    // A place display for each item, in order, after those already there.
    void SetItemViews(const std::vector<std::shared_ptr<BaseItem>>& items);

  private:
    std::vector<engine::Ref<ItemDisplay>> _itemDisplays;
};

// The places of the inventory overlay, with the purchase button right after the last place.
class InventoryContentDisplay : public InventoryConsumer {
  public:
    // The purchase button, a sibling of the place displays.
    engine::Ref<engine::Transform> buyInventorySlotButtonTransform;
    engine::Ref<InventoryItemGroupDisplay> itemGroupDisplay;

    void SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) override;

  protected:
    void ListenToInventory() override;
    void StopListeningToInventory() override;
    void OnItemAdded(const std::shared_ptr<BaseItem>& item, int index) override;
    void OnItemRemoved(const std::shared_ptr<BaseItem>& item, int index) override;

  private:
    void OnCapacityChanged(int newCapacity, int oldCapacity);
    void PlaceBuyButton();
    ItemDisplay* PlaceDisplay(int index) const;
};
