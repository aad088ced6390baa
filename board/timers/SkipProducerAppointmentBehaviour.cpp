/*
 * Keeps a skip button in line with the producer in a slot. Slot events decide whether the whole
 * object is active, while the frame refresh decides whether the button shows and at what price.
 * Pressing the button hands the item to a validated command, whose callbacks hide the button or
 * show a message.
 */
#include "board/timers/SkipProducerAppointmentBehaviour.h"

#include "board/model/Slot.h"
#include "board/producers/ProducerCommands.h"
#include "board/producers/ProducerItemComponent.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "state/appointments/Appointment.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/IValidationService.h"
#include "state/costs/CostDescription.h"
#include "state/items/BaseItem.h"
#include "ui/items/CostDisplay.h"
#include "ui/messages/GenericMessageManager.h"

void SkipProducerAppointmentBehaviour::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    messageManager = serviceLocator.GetServiceOrDefault<GenericMessageManager>();
    validationService = serviceLocator.GetServiceOrDefault<IValidationService>();
    gameDateTime = serviceLocator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
}

void SkipProducerAppointmentBehaviour::SetObjectToConsume(Slot* slot) {
    Listen(slot);
    Bind(slot);
}

// Kept apart from Listen because the slot's events call it too: they rebind the item without
// touching the subscriptions being raised.
void SkipProducerAppointmentBehaviour::Bind(Slot* slot) {
    SlotConsumer::SetObjectToConsume(slot);
    // Cleared before the early returns, so an empty or locked slot leaves no component of the item
    // shown before.
    producerComponent = nullptr;
    rechargeableComponent = nullptr;
    if (!slot)
        return;
    if (slot->isLocked()) {
        // The slot subscriptions stay while the object is inactive, so a later slot event can
        // bring it back.
        gameObject()->SetActive(false);
        return;
    }
    const auto& item = slot->item;
    producerComponent = item ? item->FindComponent<ProducerItemComponent>() : nullptr;
    rechargeableComponent = item ? item->FindComponent<RechargeableComponent>() : nullptr;
    const bool producer = producerComponent && rechargeableComponent;
    gameObject()->SetActive(producer);
    if (producer)
        Refresh();
}

void SkipProducerAppointmentBehaviour::Listen(Slot* slot) {
    // Binding the same slot again keeps the handlers it has instead of adding a second pair.
    if (slot == listened_)
        return;
    StopListening();
    listened_ = slot;
    if (!slot)
        return;
    itemChangedId_ = slot->ItemChangedEvent.Add([this](Slot& changed, int) { Bind(&changed); });
    lockedId_ = slot->LockedEvent.Add([this](Slot& changed) { Bind(&changed); });
}

void SkipProducerAppointmentBehaviour::StopListening() {
    if (listened_) {
        listened_->ItemChangedEvent.Remove(itemChangedId_);
        listened_->LockedEvent.Remove(lockedId_);
    }
    listened_ = nullptr;
}

void SkipProducerAppointmentBehaviour::SetButtonActive(bool active) {
    if (skipButton)
        skipButton->SetActive(active);
}

void SkipProducerAppointmentBehaviour::Refresh() {
    if (!producerComponent || !gameDateTime) {
        SetButtonActive(false);
        return;
    }
    // One reading of the clock serves both the timer lookup and its price.
    const engine::DateTime now = gameDateTime->NowUtc();
    std::shared_ptr<Appointment> appointment;
    producerComponent->TryGetAppointment(now, appointment);
    // No timer, an unstarted timer or a timer without a skip cost all end with no cost, which
    // hides the button.
    std::shared_ptr<CostDescription> cost =
        appointment && appointment->HasStarted() ? appointment->GetSkipCost(now) : nullptr;
    if (!cost) {
        SetButtonActive(false);
        return;
    }
    LocalUser* owner = producerComponent->item ? producerComponent->item->owner : nullptr;
    // This runs every frame, so the display is bound again only when the amount for this owner
    // differs from the one shown.
    if (costDisplay &&
        (!costDisplay->costs() || costDisplay->costs()->GetCount(owner) != cost->GetCount(owner))) {
        // The display gets a plain pointer; this member keeps the cost alive after the local one
        // goes.
        shownCost_ = cost;
        costDisplay->SetObjectToConsume(shownCost_.get());
    }
    SetButtonActive(true);
}

void SkipProducerAppointmentBehaviour::SkipRecharge() {
    Slot* shown = slot();
    if (!shown || !shown->item || !validationService || !gameDateTime)
        return;
    // The first callback hides the button without waiting for the next frame, and the second
    // reports the shortage of cash.
    validationService->GetCommand<SkipProducerRechargeCommand>().Run(
        shown->item, gameDateTime->NowUtc(), [this](ProducerItemComponent*) { SetButtonActive(false); },
        [this](ProducerItemComponent*) {
            if (messageManager)
                messageManager->ShowMessage(notEnoughGemsMessageId);
        });
}

void SkipProducerAppointmentBehaviour::OnDisable() {
    SetButtonActive(false);
}

void SkipProducerAppointmentBehaviour::OnDestroy() {
    // The handlers capture this view, so they must not stay on a slot that outlives it.
    StopListening();
}
