#pragma once

#include <memory>

#include "board/inventory/InventoryItem.h"
#include "ui/displays/IConsumer.h"
#include "ui/views/View.h"
#include "ui/views/ViewShower.h"

class InventoryDisplay;

// The overlay that lists every place of the inventory.
class InventoryView : public View {
  public:
    std::shared_ptr<InventoryItem> inventoryToShow;
    engine::Ref<InventoryDisplay> inventoryDisplay;

    void SetInventory(std::shared_ptr<InventoryItem> inventory);
};

// Opens the inventory overlay and hands it the inventory it was given.
class InventoryOverlayShower : public ViewShower, public IConsumer<std::shared_ptr<InventoryItem>> {
  public:
    const std::shared_ptr<InventoryItem>& objectToConsume() const override { return objectToConsume_; }
    void SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) override {
        objectToConsume_ = std::move(inventory);
    }
    // Throws Halvorn::InvalidOperationException for a view that is not an InventoryView.
    void SetView(Halvorn::UI::MenuBase* view) override;

  private:
    std::shared_ptr<InventoryItem> objectToConsume_;
};
