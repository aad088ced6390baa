/*
 * Drives generator items in the scene, by tap or on their own. AssignServices must come before
 * SetObjectToConsume, because it creates the listener that the latter hooks up to the cycle timer.
 * A successful production starts that timer; its completion runs finish, refill and recharge as a
 * chain, each step started from the callback of the one before. The automatic kind calls
 * GenerateItem again after each success until a try fails, then waits for a filled generation or,
 * when room ran out, for a neighbouring slot to free up.
 */
#include "board/producers/GeneratorBehaviours.h"

#include "board/gestures/TapListener.h"
#include "board/model/Board.h"
#include "board/model/BoardItem.h"
#include "board/producers/GeneratorItemComponent.h"
#include "board/producers/ProducerCommands.h"
#include "board/recharges/RechargeableComponentController.h"
#include "board/timers/AppointmentListener.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/commands/IValidationService.h"

engine::Component* TapGeneratorItemComponent::CreateSceneObjectComponent(engine::GameObject& sceneObject) {
    return sceneObject.AddComponent<TapGeneratorBehaviour>();
}

engine::Component* AutoGeneratorItemComponent::CreateSceneObjectComponent(engine::GameObject& sceneObject) {
    return sceneObject.AddComponent<AutoGeneratorBehaviour>();
}

GeneratorItemComponent* GeneratorBehaviour::generator() const {
    return hasItemComponent() ? dynamic_cast<GeneratorItemComponent*>(itemComponent()) : nullptr;
}

void GeneratorBehaviour::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ProducerBehaviour::AssignServices(serviceLocator);
    appointmentListener = gameObject()->AddComponent<AppointmentListener>();
    appointmentListener->AssignServices(serviceLocator);
}

void GeneratorBehaviour::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    ProducerBehaviour::SetObjectToConsume(std::move(item));
    GeneratorItemComponent* bound = generator();
    if (!bound || !appointmentListener)
        return;
    // A generator that lives a number of cycles without a cycle timer has nothing to watch.
    if (bound->hasLifetimeCycles() && bound->cycleLength() <= 0)
        return;
    // Subscribed before SetAppointment, so a completion raised during that call would already be
    // heard.
    completedId_ =
        appointmentListener->AppointmentCompleted.Add([this](AppointmentListener&) { OnCycleCompleted(); });
    appointmentListener->SetAppointment(bound->cycleAppointment, 0);
}

void GeneratorBehaviour::TrySetProducer() {
    if (validationService)
        validationService->GetCommand<SetGeneratorCommand>().Run(objectToConsume(), false,
                                                                 SetGeneratorCommand::GeneratorAction(),
                                                                 SetGeneratorCommand::GeneratorAction());
}

void GeneratorBehaviour::OnGenerationSucceed(const std::vector<Slot*>& populatedSlots) {
    // Refused quietly while the cycle runs, so only the first production of a cycle starts it.
    if (GeneratorItemComponent* bound = generator(); bound && bound->cycleLength() > 0 && validationService)
        validationService->GetCommand<StartGeneratorCycleCommand>().Run(objectToConsume(), nullptr, nullptr);
    ProducerBehaviour::OnGenerationSucceed(populatedSlots);
}

void GeneratorBehaviour::OnCycleCompleted() {
    if (!validationService)
        return;
    // The callbacks hold their own reference to the item, so it stays alive until they have run,
    // even if this behaviour is bound to another item meanwhile.
    const std::shared_ptr<BaseItem> item = objectToConsume();
    validationService->GetCommand<FinishGeneratorCycleCommand>().Run(
        item,
        [this, item](ProducerItemComponent* producer) {
            // A used-up lifetime ends the chain: with cyclesLeft at 0 there is no refill and no
            // recharge. Without a lifetime limit cyclesLeft is not looked at.
            if (!producer || (producer->hasLifetimeCycles() && producer->cyclesLeft <= 0))
                return;
            validationService->GetCommand<SetGeneratorCommand>().Run(
                item, true,
                [this, item](GeneratorItemComponent*) {
                    // Waits for the refill's callback, so the recharge starts from the first
                    // generation and not from the one the cycle ended in.
                    if (rechargeableComponentController)
                        rechargeableComponentController->StartRechargingItem(item);
                },
                SetGeneratorCommand::GeneratorAction());
        },
        nullptr);
}

void GeneratorBehaviour::Unset() {
    ProducerBehaviour::Unset();
    if (appointmentListener) {
        // The handler goes first, so nothing the listener does while it is unset can reach
        // OnCycleCompleted. The null pointer makes a second Unset skip this block.
        appointmentListener->AppointmentCompleted.Remove(completedId_);
        appointmentListener->Unset();
        engine::Destroy(appointmentListener);
        appointmentListener = nullptr;
    }
}

void TapGeneratorBehaviour::SetSlotDisplay(SlotDisplay* display) {
    GeneratorBehaviour::SetSlotDisplay(display);
    tapListener = display ? display->GetComponentInChildren<TapListener>(true) : nullptr;
    if (tapListener)
        tappedId_ = tapListener->TappedEvent.Add([this] { GenerateItem(); });
}

void TapGeneratorBehaviour::Unset() {
    GeneratorBehaviour::Unset();
    if (tapListener) {
        // The tap listener belongs to the slot display, so it is only unsubscribed from, not
        // destroyed like the appointment listener.
        tapListener->TappedEvent.Remove(tappedId_);
        tapListener = nullptr;
    }
}

void AutoGeneratorBehaviour::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    GeneratorBehaviour::AssignServices(serviceLocator);
    boardDisplay = serviceLocator.GetServiceOrDefault<BoardDisplay>();
}

void AutoGeneratorBehaviour::SetObjectToConsume(std::shared_ptr<BaseItem> item) {
    GeneratorBehaviour::SetObjectToConsume(std::move(item));
    GeneratorItemComponent* bound = generator();
    if (!bound)
        return;
    // Kept because Unset calls the base first, after which generator() may no longer find the
    // component to unsubscribe from.
    filledSource_ = bound;
    // A filled generation starts production again.
    filledId_ = bound->generationFilled.Add([this](const Generation*) { GenerateItem(); });
    if (boardDisplay && boardDisplay->isReady()) {
        GenerateItem();
    } else if (boardDisplay) {
        // A one-time wait: the handler removes itself, and readyId_ back at 0 tells Unset that
        // nothing is left to remove.
        readyId_ = boardDisplay->BoardReady.Add([this](BoardDisplay* display) {
            display->BoardReady.Remove(readyId_);
            readyId_ = 0;
            GenerateItem();
        });
    }
}

void AutoGeneratorBehaviour::OnGenerationSucceed(const std::vector<Slot*>& populatedSlots) {
    GeneratorBehaviour::OnGenerationSucceed(populatedSlots);
    // With 6 units and 2 free slots, two tries succeed, the third fails with NotEnoughSpace and 4
    // units stay.
    GenerateItem();
}

void AutoGeneratorBehaviour::OnGenerationFailed(ProduceItemCommand::Error error) {
    // A freed slot helps only against lack of room; an empty stack waits for generationFilled
    // instead.
    if (error == ProduceItemCommand::Error::NotEnoughSpace)
        Watch();
    GeneratorBehaviour::OnGenerationFailed(error);
}

void AutoGeneratorBehaviour::Watch() {
    // Drops the earlier handlers first, so repeated failures do not pile up several handlers on
    // one slot.
    StopWatching();
    Slot* own = slot();
    if (!own || !boardDisplay || !boardDisplay->objectToConsume())
        return;
    slotsInRange = boardDisplay->objectToConsume()->board().GetSlotsInRange(own->position, 1);
    for (Slot* neighbour : slotsInRange) {
        Watched watch{neighbour, 0, 0};
        watch.removed = neighbour->ItemRemovedEvent.Add([this](Slot&, int) { WakeUp(); });
        // LockedEvent is raised for locking as well as unlocking, so the handler reads the slot's
        // state; an unlocked slot that still holds an item gives no room.
        watch.locked = neighbour->LockedEvent.Add([this](Slot& changed) {
            if (!changed.isLocked() && !changed.isHidden && changed.isEmpty())
                WakeUp();
        });
        watched_.push_back(watch);
    }
}

void AutoGeneratorBehaviour::StopWatching() {
    for (const Watched& watch : watched_) {
        watch.slot->ItemRemovedEvent.Remove(watch.removed);
        watch.slot->LockedEvent.Remove(watch.locked);
    }
    watched_.clear();
    slotsInRange.clear();
}

void AutoGeneratorBehaviour::WakeUp() {
    // Watching ends at the first event, so a command that frees three neighbours starts one
    // routine, not three.
    StopWatching();
    // Not inside the command that freed the slot: it may still need the slot itself.
    if (isActiveAndEnabled())
        StartRoutine(GenerateNextFrame());
}

engine::Routine AutoGeneratorBehaviour::GenerateNextFrame() {
    co_yield engine::NextFrame{};
    // The slot may have been filled again by now; a try that finds no room ends in
    // OnGenerationFailed, which watches anew.
    GenerateItem();
}

void AutoGeneratorBehaviour::Unset() {
    GeneratorBehaviour::Unset();
    StopWatching();
    if (filledSource_) {
        filledSource_->generationFilled.Remove(filledId_);
        filledSource_ = nullptr;
    }
    if (readyId_ && boardDisplay) {
        boardDisplay->BoardReady.Remove(readyId_);
        readyId_ = 0;
    }
}
