/*
 * Passes the inventory from the shower to the overlay and on to the display inside it. SetView
 * hands over what the shower holds at that moment, so the inventory has to be bound first.
 */
#include "board/inventory/views/InventoryView.h"

#include "board/inventory/views/InventoryDisplay.h"
#include "foundation/util/Exceptions.h"

void InventoryView::SetInventory(std::shared_ptr<InventoryItem> inventory) {
    inventoryToShow = inventory;
    if (InventoryDisplay* display = inventoryDisplay.Get())
        display->SetObjectToConsume(std::move(inventory));
}

void InventoryOverlayShower::SetView(Halvorn::UI::MenuBase* view) {
    ViewShower::SetView(view);
    auto* inventoryView = dynamic_cast<InventoryView*>(view);
    if (!inventoryView)
        throw Halvorn::InvalidOperationException("The inventory overlay must be an InventoryView.");
    inventoryView->SetInventory(objectToConsume_);
}
