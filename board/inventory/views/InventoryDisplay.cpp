/*
 * Binds the board's button to an inventory and switches its picture and touch handling with the
 * inventory's unlocked state. Binding a locked inventory subscribes to the unlock event, and the
 * event's arrival ends the subscription and switches the button on. Services have to be assigned
 * before a locked inventory is bound, because without the bus no subscription is made.
 */
#include "board/inventory/views/InventoryDisplay.h"

#include "board/gestures/DropListener.h"
#include "board/inventory/InventoryEvents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/items/ItemDescriptionDisplay.h"

InventoryDisplay::~InventoryDisplay() {
    StopListeningForUnlock();
}

void InventoryDisplay::SetInteractable(bool value) {
    if (value == interactable_)
        return;
    interactable_ = value;
    if (auto* dropListener = GetComponentInChildren<DropListener>(true))
        dropListener->SetInteractable(value);
}

void InventoryDisplay::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    eventBus = serviceLocator.GetServiceOrDefault<EventBus>();
}

void InventoryDisplay::SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) {
    // Compared before the base call, which rebinds the display. Binding the same inventory again
    // leaves the description display untouched.
    const bool shownAlready = itemUid() && inventory && *itemUid() == inventory->uid();
    GenericItemDisplay::SetObjectToConsume(inventory);
    if (!shownAlready && itemDescriptionDisplay)
        itemDescriptionDisplay->SetObjectToConsume(inventory ? inventory->itemDescription() : nullptr);
    if (inventory && !inventory->isUnlocked && eventBus && !listeningForUnlock_) {
        eventBus->Subscribe<InventoryUnlockedEventArgs>(this, &InventoryDisplay::OnInventoryUnlocked);
        listeningForUnlock_ = true;
    }
    // A display that is not enabled is skipped here, and OnEnable applies the state later.
    if (inventory && isActiveAndEnabled())
        SetActive(inventory->isUnlocked);
}

void InventoryDisplay::Unset() {
    GenericItemDisplay::Unset();
    if (itemDescriptionDisplay)
        itemDescriptionDisplay->Unset();
}

void InventoryDisplay::SetActive(bool active) {
    // The lookup is repeated until it finds something, so components added after the first call
    // are still picked up.
    if (!graphic)
        graphic = GetComponent<engine::Image>();
    if (!group)
        group = GetComponent<engine::CanvasGroup>();
    if (graphic)
        graphic->SetEnabled(active);
    if (group)
        group->blocksRaycasts = active;
}

void InventoryDisplay::OnEnable() {
    if (const auto& inventory = objectToConsume())
        SetActive(inventory->isUnlocked);
}

void InventoryDisplay::OnDestroy() {
    StopListeningForUnlock();
}

void InventoryDisplay::OnInventoryUnlocked(engine::Object*, const InventoryUnlockedEventArgs&) {
    StopListeningForUnlock();
    SetActive(true);
}

// Reached from the event handler, OnDestroy and the destructor; the flag turns repeated calls into
// no-ops.
void InventoryDisplay::StopListeningForUnlock() {
    if (!listeningForUnlock_ || !eventBus)
        return;
    eventBus->Unsubscribe<InventoryUnlockedEventArgs>(this, &InventoryDisplay::OnInventoryUnlocked);
    listeningForUnlock_ = false;
}
