/*
 * Turns a tap on a consumable's slot into its use and removal. The tap listener is attached only
 * while the behaviour is enabled, and its handler runs ConsumeItemCommand on the slot view.
 * Success leads to OnConsumeSucceeded, which announces the use and finally runs
 * DestroySlotItemCommand, while a refused consume leaves the item where it is.
 */
#include "board/consumables/ConsumableBehaviour.h"

#include "board/commands/SlotItemCommands.h"
#include "board/consumables/ConsumeItemCommand.h"
#include "board/consumables/IConsumableRewardletsManager.h"
#include "board/consumables/ItemConsumedEventArgs.h"
#include "board/gestures/MainLocator.h"
#include "board/gestures/TapListener.h"
#include "board/model/Slot.h"
#include "board/views/SlotDisplay.h"
#include "engine/scene/Transform.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "state/commands/IValidationService.h"

void ConsumableBehaviour::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    validationService = serviceLocator.GetServiceOrDefault<IValidationService>();
    consumableRewardletsManager = serviceLocator.GetServiceOrDefault<IConsumableRewardletsManager>();
    eventBus = serviceLocator.GetServiceOrDefault<EventBus>();
}

void ConsumableBehaviour::Awake() {
    // Services assigned beforehand are kept, and the main locator is asked only when there is no
    // validation service yet.
    if (!validationService)
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            AssignServices(*locator);
}

void ConsumableBehaviour::OnEnable() {
    ListenToTaps(true);
}

void ConsumableBehaviour::OnDisable() {
    ListenToTaps(false);
}

void ConsumableBehaviour::ListenToTaps(bool listen) {
    // The flag keeps the handler from being added twice, which would consume twice on one tap.
    // Without a tap listener the flag stays false, so a later enable can still attach.
    if (!tapListener || listen == listening_)
        return;
    if (listen)
        tapListener->TappedEvent.Add(this, &ConsumableBehaviour::CreateOutcomeAndDestroy);
    else
        tapListener->TappedEvent.Remove(this, &ConsumableBehaviour::CreateOutcomeAndDestroy);
    listening_ = listen;
}

void ConsumableBehaviour::CreateOutcomeAndDestroy() {
    Slot* slot = slotDisplay ? slotDisplay->slot() : nullptr;
    if (!isActiveAndEnabled() || !slot || slot->isLocked() || !validationService)
        return;
    // No fail callback is passed, so a refused consume, such as a crate without enough free slots,
    // passes silently.
    validationService->GetCommand<ConsumeItemCommand>().Run(
        slotDisplay, [this](const std::vector<Slot*>&) { OnConsumeSucceeded(); }, nullptr);
}

void ConsumableBehaviour::OnConsumeSucceeded() {
    Slot* slot = slotDisplay->slot();
    // Read before anything is announced, because the item leaves the slot at the end and the later
    // steps still need its description.
    const ItemDescription* consumed = slot->item ? slot->item->itemDescription() : nullptr;
    OnConsumed.Invoke();
    if (consumableRewardletsManager && consumed)
        consumableRewardletsManager->CreateEnqueueAndPlay(*consumed, slotDisplay->transform()->position());
    if (eventBus)
        eventBus->Post(this, ItemConsumedEventArgs(consumed));
    // Comes last so that the listeners above still find the consumed item on its slot.
    validationService->GetCommand<DestroySlotItemCommand>().Run(slot, nullptr, nullptr);
}
