/*
 * Drives three slot controls around a sale: one runs the sell command, one collects the board's
 * sales from the event bus and hands that stack to the undo command, and one passes an unsold
 * event on to its own listeners. Services come from a locator and may be null, so they are checked
 * before use. The undo control's itemsSold ties the steps together: the sold event fills it, the
 * undo command takes from it, and the control's visibility follows it.
 */
#include "board/behaviours/SellBehaviours.h"

#include "board/commands/BoardEvents.h"
#include "board/gestures/MainLocator.h"
#include "board/model/Slot.h"
#include "engine/scene/GameObject.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/ItemValueComponentDescription.h"

void ClearSlotBehaviour::AssignServices(Halvorn::IServiceLocator& locator) {
    validationService = locator.GetServiceOrDefault<IValidationService>();
}

void ClearSlotBehaviour::SetObjectToConsume(Slot* slot) {
    SlotConsumer::SetObjectToConsume(slot);
    const ItemDescription* description = slot ? slot->itemDescription() : nullptr;
    // A null slot leaves description null too and hides the control; the slot test comes first so
    // that the lock and hidden reads never touch null.
    const bool sellable = slot && !slot->isLocked() && !slot->isHidden && description &&
                          description->FindComponentDescription<ItemValueComponentDescription>();
    gameObject()->SetActive(sellable);
}

void ClearSlotBehaviour::ClearSlot() {
    if (validationService && slot())
        validationService->GetCommand<SellSlotItemCommand>().Run(slot(), nullptr, nullptr);
}

void UndoClearSlotBehaviour::AssignServices(Halvorn::IServiceLocator& locator) {
    validationService = locator.GetServiceOrDefault<IValidationService>();
    // Leave the old bus before taking a new one; a second AssignServices would otherwise record
    // every sale twice.
    if (eventBus)
        eventBus->Unsubscribe(this, &UndoClearSlotBehaviour::OnItemSold);
    eventBus = locator.GetServiceOrDefault<EventBus>();
    if (eventBus)
        eventBus->Subscribe(this, &UndoClearSlotBehaviour::OnItemSold);
}

void UndoClearSlotBehaviour::SetObjectToConsume(Slot* slot) {
    SlotConsumer::SetObjectToConsume(slot);
    ShowWhileHoldingASale();
}

void UndoClearSlotBehaviour::OnItemSold(engine::Object*, const ItemSoldEventArgs& sold) {
    if (sold.item)
        itemsSold.push_back(sold.item);
    ShowWhileHoldingASale();
}

void UndoClearSlotBehaviour::UndoSell() {
    if (!validationService || !slot() || itemsSold.empty())
        return;
    validationService->GetCommand<UndoSellSlotItemCommand>().Run(slot(), itemsSold, nullptr, nullptr);
    // A successful undo takes its entry off itemsSold, so after the last one this hides the
    // control.
    ShowWhileHoldingASale();
}

void UndoClearSlotBehaviour::ShowWhileHoldingASale() {
    gameObject()->SetActive(!itemsSold.empty());
}

void UndoClearSlotBehaviour::OnDestroy() {
    if (eventBus)
        eventBus->Unsubscribe(this, &UndoClearSlotBehaviour::OnItemSold);
}

void ItemUnsoldListener::AssignServices(Halvorn::IServiceLocator& locator) {
    eventBus = locator.GetServiceOrDefault<EventBus>();
}

// Falls back on the main locator when no bus was assigned before waking.
void ItemUnsoldListener::Awake() {
    if (!eventBus)
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            AssignServices(*locator);
}

void ItemUnsoldListener::OnEnable() {
    if (eventBus && !subscribed_) {
        eventBus->Subscribe(this, &ItemUnsoldListener::OnItemUnsold);
        subscribed_ = true;
    }
}

void ItemUnsoldListener::OnDisable() {
    if (eventBus && subscribed_)
        eventBus->Unsubscribe(this, &ItemUnsoldListener::OnItemUnsold);
    // Cleared even without a bus, so the next OnEnable can subscribe.
    subscribed_ = false;
}

void ItemUnsoldListener::OnItemUnsold(engine::Object*, const ItemUnsoldEventArgs& unsold) {
    if (unsold.slot == slot() && isActiveAndEnabled())
        OnUnsold();
}
