/*
 * Ties a slot's LockedEvent to the command that reveals its neighbours. Each new slot replaces the
 * former subscription, and the handler acts on the slot's state at that moment.
 */
#include "board/behaviours/ShowNearbySlotsBehaviour.h"

#include "board/commands/BoardFeatureCommands.h"
#include "board/gestures/MainLocator.h"
#include "board/model/Slot.h"
#include "foundation/locator/ServiceLocator.h"
#include "state/commands/IValidationService.h"

void ShowNearbySlotsBehaviour::AssignServices(Halvorn::IServiceLocator& locator) {
    validationService = locator.GetServiceOrDefault<IValidationService>();
}

void ShowNearbySlotsBehaviour::SetObjectToConsume(Slot* slot) {
    // listened_ still names the former slot here; its handler must go before the subscription id
    // is overwritten below.
    Unsubscribe();
    SlotConsumer::SetObjectToConsume(slot);
    if (!validationService)
        if (Halvorn::ServiceLocator* locator = MainControllerLocator())
            AssignServices(*locator);
    if (!slot)
        return;
    listened_ = slot;
    subscription_ = slot->LockedEvent.Add([this](Slot&) { OnLockChanged(); });
}

void ShowNearbySlotsBehaviour::OnLockChanged() {
    const Slot* own = slot();
    // A lock change alone is not enough: the slot must now be both unlocked and shown.
    if (!own || own->isLocked() || own->isHidden || !validationService)
        return;
    validationService->GetCommand<ShowNearbySlotsCommand>().Run(slotDisplay, nullptr, nullptr);
}

void ShowNearbySlotsBehaviour::Unsubscribe() {
    if (listened_)
        listened_->LockedEvent.Remove(subscription_);
    listened_ = nullptr;
}
