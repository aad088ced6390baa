/*
 * Gives the overlay one display per inventory place and keeps them in step with the inventory.
 * Binding an inventory makes the displays and then moves the purchase button behind them. From
 * then on an add or remove event touches only the display at the event's index, while a capacity
 * event appends displays or blanks those past the new end. An event's index is used directly as a
 * position in the list of displays, so the order in which they are appended matters.
 */
#include "board/inventory/views/InventoryContentDisplay.h"

#include "board/gestures/MainLocator.h"
#include "engine/log/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "foundation/locator/ServiceLocator.h"
#include "ui/items/ItemDisplay.h"

// --- the place displays ---

std::vector<ItemDisplay*> InventoryItemGroupDisplay::itemDisplays() const {
    std::vector<ItemDisplay*> displays;
    for (const auto& display : _itemDisplays) displays.push_back(display.Get());
    return displays;
}

void InventoryItemGroupDisplay::SetItemViews(const std::vector<std::shared_ptr<BaseItem>>& items) {
    for (const auto& item : items) {
        bool templateActive = true;
        engine::GameObject* copy =
            engine::PrefabRegistry::InstantiateInactive(itemDisplayTemplate, gameObject(), &templateActive);
        if (!copy)
            continue;
        auto* display = copy->GetComponentInChildren<ItemDisplay>(true);
        if (!display) {
            engine::Log::Error("The place template \"" + itemDisplayTemplate + "\" has no item display.",
                               "InventoryItemGroupDisplay");
            engine::Destroy(copy);
            continue;
        }
        // A place is made as every template is: services first, then it comes alive.
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            locator->ProvideServices(*copy);
        _itemDisplays.emplace_back(display);
        // The item is bound while the copy is still inactive, so the place already has its content
        // when it comes alive.
        display->SetObjectToConsume(item);
        copy->SetActive(true);
    }
}

// --- the places of the overlay ---

void InventoryContentDisplay::SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) {
    // The base swaps the subscriptions and the held pointer, and the argument is moved away here,
    // so the lines below read the new inventory through objectToConsume().
    InventoryConsumer::SetObjectToConsume(std::move(inventory));
    if (!objectToConsume())
        return;
    if (InventoryItemGroupDisplay* group = itemGroupDisplay.Get())
        group->SetItemViews(objectToConsume()->inventoryItems());
    PlaceBuyButton();
}

void InventoryContentDisplay::ListenToInventory() {
    ListenToAddAndRemove();
    // The trailing argument names this object as the handler's owner, which is the key
    // StopListeningToInventory removes it by.
    objectToConsume()->InventoryCapacityChanged.Add(
        [this](int newCapacity, int oldCapacity) { OnCapacityChanged(newCapacity, oldCapacity); }, this);
}

// Reaches the events through objectToConsume(), so it has to run while the old inventory is still
// held.
void InventoryContentDisplay::StopListeningToInventory() {
    StopListeningToAddAndRemove();
    objectToConsume()->InventoryCapacityChanged.RemoveOwner(this);
}

// With five displays, 0 to 4 give a display, while -1 and 5 give null, which the callers take as
// nothing to do.
ItemDisplay* InventoryContentDisplay::PlaceDisplay(int index) const {
    InventoryItemGroupDisplay* group = itemGroupDisplay.Get();
    if (!group)
        return nullptr;
    const auto displays = group->itemDisplays();
    return index >= 0 && index < static_cast<int>(displays.size()) ? displays[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

void InventoryContentDisplay::OnItemAdded(const std::shared_ptr<BaseItem>& item, int index) {
    if (ItemDisplay* display = PlaceDisplay(index)) {
        // The place may still be bound to the shared empty item it was made with, so that is
        // released before the stored item goes in.
        display->Unset();
        display->SetObjectToConsume(item);
    }
}

void InventoryContentDisplay::OnItemRemoved(const std::shared_ptr<BaseItem>&, int index) {
    if (ItemDisplay* display = PlaceDisplay(index))
        display->Unset();
}

// Growing from 5 to 6 appends one display holding the empty item and moves the button to 6.
// Shrinking from 6 to 4 unsets the displays at 4 and 5 but keeps their objects.
void InventoryContentDisplay::OnCapacityChanged(int newCapacity, int oldCapacity) {
    if (newCapacity == oldCapacity)
        return;
    if (newCapacity < oldCapacity) {
        for (int index = newCapacity; index < oldCapacity; ++index)
            if (ItemDisplay* display = PlaceDisplay(index))
                display->Unset();
        return;
    }
    if (InventoryItemGroupDisplay* group = itemGroupDisplay.Get())
        group->SetItemViews(std::vector<std::shared_ptr<BaseItem>>(
            static_cast<std::size_t>(newCapacity - oldCapacity), objectToConsume()->emptyItem()));
    PlaceBuyButton();
}

// Sibling indices start at 0, so five places take 0 to 4 and the button goes to 5. This is
// repeated after growth because new displays are appended behind the button.
void InventoryContentDisplay::PlaceBuyButton() {
    if (engine::Transform* button = buyInventorySlotButtonTransform.Get())
        button->SetSiblingIndex(objectToConsume()->capacity());
}
