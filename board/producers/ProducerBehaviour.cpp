/*
 * Connects a bound producer item to the commands that change it and to the events that report on
 * it. GenerateItem runs the production command, whose two callbacks animate the item view and
 * notify listeners. An emptied generation leads to the next generation and then to a recharge, and
 * a finished lifetime leads to the item being destroyed or replaced. Services and the slot display
 * must be set before SetObjectToConsume, which subscribes to the events; Unset removes those
 * subscriptions.
 */
#include "board/producers/ProducerBehaviour.h"

#include "board/commands/SlotItemCommands.h"
#include "board/model/Slot.h"
#include "board/producers/ProducerCommands.h"
#include "board/recharges/RechargeableComponentController.h"
#include "board/views/BoardItemDisplay.h"
#include "board/views/SlotDisplay.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemIdConstants.h"

Slot* ProducerBehaviour::slot() const {
    return slotDisplay ? slotDisplay->slot() : nullptr;
}

// The recharge controller and the event bus are optional and may be null, so their uses are
// guarded. Without the controller a producer still produces but gets no recharge notifications.
void ProducerBehaviour::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    validationService = serviceLocator.GetService<IValidationService>();
    rechargeableComponentController = serviceLocator.GetServiceOrDefault<RechargeableComponentController>();
    eventBus = serviceLocator.GetServiceOrDefault<EventBus>();
}

// Call Unset before binding another item: the subscription ids are overwritten here, and the
// earlier handlers could no longer be removed.
void ProducerBehaviour::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    ItemComponentConsumer::SetObjectToConsume(std::move(item));
    if (!hasItemComponent())
        return;
    if (RechargeableComponentController* controller = rechargeableComponentController) {
        startedId_ = controller->RechargeStarted.Add([this](RechargeableComponent& component) {
            // The controller raises its events for other items' recharges too, so the handlers
            // drop those that are not about this producer.
            if (IsTargetRechargeableComponent(component))
                itemComponent()->GenerationStartedRecharge();
        });
        chargedId_ = controller->RechargeableCharged.Add([this](RechargeableComponent& component) {
            if (IsTargetRechargeableComponent(component))
                itemComponent()->GenerationFilled();
        });
        failedId_ = controller->RechargeFailed.Add([this](RechargeableComponent& component) {
            if (IsTargetRechargeableComponent(component))
                itemComponent()->GenerationRechargeFailed();
        });
    }
    // The recharge handlers are already in place here, so a recharge event raised during setup
    // reaches the producer. The lifetime and empty handlers are added afterwards and see only what
    // happens after setup.
    TrySetProducer();
    // bound_ remembers which component holds the two subscriptions, so Unset removes them from
    // that one whatever the consumer is bound to by then.
    bound_ = itemComponent();
    lifetimeId_ = bound_->lifetimeFinished.Add(this, &ProducerBehaviour::OnLifetimeFinished);
    emptyId_ = bound_->generationEmpty.Add(this, &ProducerBehaviour::OnGenerationEmpty);
}

// This can run more than once, since both OnDisable and the owning controller call it. Clearing
// bound_ and the ids keeps a later call from using stale values.
void ProducerBehaviour::Unset() {
    if (RechargeableComponentController* controller = rechargeableComponentController) {
        controller->RechargeStarted.Remove(startedId_);
        controller->RechargeableCharged.Remove(chargedId_);
        controller->RechargeFailed.Remove(failedId_);
        startedId_ = chargedId_ = failedId_ = 0;
    }
    if (bound_) {
        bound_->lifetimeFinished.Remove(lifetimeId_);
        bound_->generationEmpty.Remove(emptyId_);
        bound_ = nullptr;
    }
}

bool ProducerBehaviour::IsSlotAvailableToProduce(const Slot* candidate) const {
    return isActiveAndEnabled() && candidate && !candidate->isLocked();
}

// A locked or missing slot, or an inactive behaviour, ends the call silently: neither OnGeneration
// nor OnFailed is raised.
void ProducerBehaviour::GenerateItem() {
    if (!IsSlotAvailableToProduce() || !validationService)
        return;
    validationService->GetCommand<ProduceItemCommand>().Run(
        slotDisplay, [this](const std::vector<Slot*>& slots) { OnGenerationSucceed(slots); },
        [this](ProduceItemCommand::Error error) { OnGenerationFailed(error); });
}

void ProducerBehaviour::OnGenerationSucceed(const std::vector<Slot*>& populatedSlots) {
    if (slotDisplay && slotDisplay->itemDisplay)
        slotDisplay->itemDisplay->ProducerPunchScale();
    OnGeneration();
    if (eventBus)
        eventBus->Post(this, ItemsGeneratedEventArgs(populatedSlots));
    // The notifications above run other code first, so the component is checked again before it is
    // used.
    if (hasItemComponent())
        itemComponent()->OnCountUpdated();
}

void ProducerBehaviour::OnGenerationFailed(ProduceItemCommand::Error error) {
    if (slotDisplay && slotDisplay->itemDisplay)
        slotDisplay->itemDisplay->ProducerShake();
    OnFailed(error);
}

void ProducerBehaviour::TrySetProducer() {
    // Force is false, so a producer that is already bound is left alone and one restored from the
    // save keeps its generation.
    if (validationService)
        validationService->GetCommand<SetProducerCommand>().Run(objectToConsume(), false, nullptr, nullptr);
}

void ProducerBehaviour::OnGenerationEmpty(const Generation*) {
    // The recharge is started from the success callback, so it begins only after the producer has
    // moved to its next generation.
    if (validationService)
        validationService->GetCommand<SetNextGenerationProducerCommand>().Run(
            objectToConsume(), [this](ProducerItemComponent* producer) { OnNextGenereationset(producer); },
            nullptr);
}

void ProducerBehaviour::OnNextGenereationset(ProducerItemComponent*) {
    if (rechargeableComponentController)
        rechargeableComponentController->StartRechargingItem(objectToConsume());
}

bool ProducerBehaviour::IsTargetRechargeableComponent(const RechargeableComponent& component) const {
    // The comparison is by address: two components with equal values still belong to different
    // items.
    return hasItemComponent() && itemComponent()->rechargeableComponent == &component;
}

void ProducerBehaviour::OnLifetimeFinished(ProducerItemComponent& producer) {
    if (!validationService || !slot())
        return;
    const ProducerItemComponentDescription* description = producer.description();
    // A missing description counts as 0, the same as having no replacement. With 0 or the empty id
    // the item is destroyed; with another id, say 57, it is replaced by item 57.
    const int replacement = description ? description->deathReplacement.id() : 0;
    if (replacement == 0 || replacement == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID)
        validationService->GetCommand<DestroySlotItemCommand>().Run(slot(), nullptr, nullptr);
    else
        validationService->GetCommand<ReplaceSlotItemCommand>().Run(slot(), replacement, nullptr, nullptr);
}
