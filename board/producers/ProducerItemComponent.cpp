/*
 * Keeps the live state of a producer: the generation it is on, the stack and recharge it works
 * through and the cycles it has left. Set starts it at generation 0 and writes that generation's
 * values into the two components, while Attach only binds them. Changes are announced as events
 * that carry the current generation. Outcomes are rolled from that generation's drops, and costs
 * are charged to the item's owner. How the producer moves to its next generation is left to the
 * derived classes.
 */
#include "board/producers/ProducerItemComponent.h"

#include "engine/log/Log.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/BaseItem.h"
#include "state/items/components/StackableComponent.h"
#include "state/outcomes/OutcomeFactory.h"
#include "state/user/LocalUser.h"

ProducerItemComponent::ProducerItemComponent(const ItemComponentDescription* description)
    : ItemComponentOf(description) {
    // Without a lifetime limit cyclesLeft stays 0, which does not mean used up: hasLifetimeCycles
    // tells the two cases apart.
    if (const ProducerItemComponentDescription* typed = this->description();
        typed && typed->lifetimeCycles > 0)
        cyclesLeft = typed->lifetimeCycles;
}

bool ProducerItemComponent::hasLifetimeCycles() const {
    const ProducerItemComponentDescription* typed = description();
    return typed && typed->lifetimeCycles > 0;
}

int ProducerItemComponent::generationCount() const {
    const ProducerItemComponentDescription* typed = description();
    return typed ? static_cast<int>(typed->generations().size()) : 0;
}

const Generation* ProducerItemComponent::currentGeneration() const {
    const ProducerItemComponentDescription* typed = description();
    if (!typed || currentGenerationIndex < 0)
        return nullptr;
    // The list is a temporary copy, but its pointers lead to generations outside it, so the one
    // returned stays usable after the list is gone.
    const auto all = typed->generations();
    return currentGenerationIndex < static_cast<int>(all.size())
               ? all[static_cast<std::size_t>(currentGenerationIndex)]
               : nullptr;
}

void ProducerItemComponent::Set(StackableComponent* stackable, RechargeableComponent* rechargeable) {
    // The index and the bindings come first, because the last step reads the one and writes
    // through the other.
    currentGenerationIndex = 0;
    Attach(stackable, rechargeable);
    SetCurrentGenerationInComponents();
}

void ProducerItemComponent::Attach(StackableComponent* stackable, RechargeableComponent* rechargeable) {
    stackableComponent = stackable;
    rechargeableComponent = rechargeable;
}

namespace {
void Notify(engine::Event<const Generation*>& event, const Generation* generation, const char* name) {
    event.Invoke(generation);
    engine::Log::Info(name, "ProducerItemComponent");
}
}  // namespace

// Handlers of this event and of the three below get a null generation while the index is outside
// the description's list.
void ProducerItemComponent::OnGenerationEmpty() {
    Notify(generationEmpty, currentGeneration(), "generationEmpty");
}

void ProducerItemComponent::GenerationStartedRecharge() {
    Notify(generationStartedRecharge, currentGeneration(), "generationStartedRecharge");
}

void ProducerItemComponent::GenerationRechargeFailed() {
    Notify(generationRechargeFailed, currentGeneration(), "generationRechargeFailed");
}

void ProducerItemComponent::GenerationFilled() {
    Notify(generationFilled, currentGeneration(), "generationFilled");
}

// The index is left alone, so SetCurrentGenerationInComponents can write the same generation's
// values back.
void ProducerItemComponent::UnsetGeneration() {
    if (rechargeableComponent) {
        rechargeableComponent->rechargeDuration = 0;
        rechargeableComponent->amountToRecharge = 0;
    }
    if (stackableComponent)
        stackableComponent->SetMaxCount(0);
}

void ProducerItemComponent::SetCurrentGenerationInComponents() {
    const Generation* generation = currentGeneration();
    // Without a generation the components keep the values they have. A generation with capacity 3
    // and a refill time of 60 gives a duration of 60, an amount of 3 and a stack limit of 3.
    if (!generation)
        return;
    if (rechargeableComponent) {
        rechargeableComponent->rechargeDuration = generation->refillTimeLapse;
        rechargeableComponent->amountToRecharge = generation->capacity;
    }
    if (stackableComponent)
        stackableComponent->SetMaxCount(generation->capacity);
}

bool ProducerItemComponent::TryGetAppointment(engine::DateTime,
                                              std::shared_ptr<Appointment>& appointment) const {
    appointment = nullptr;
    if (!stackableComponent || !stackableComponent->IsEmpty() || !rechargeableComponent)
        return false;
    // The appointment is handed out even when it has not started, so callers must go by the
    // returned value and not by whether the pointer is set.
    appointment = rechargeableComponent->appointment;
    return appointment->HasStarted();
}

void ProducerItemComponent::ConsumeCycle() {
    if (!hasLifetimeCycles())
        return;
    // With a limit of 2 cycles the first call leaves 1 and the second leaves 0 and raises
    // lifetimeFinished.
    --cyclesLeft;
    if (cyclesLeft <= 0) {
        lifetimeFinished.Invoke(*this);
        engine::Log::Info("lifetimeFinished", "ProducerItemComponent");
    }
}

void ProducerItemComponent::OnCountUpdated() {
    if (stackableComponent && stackableComponent->IsEmpty())
        OnGenerationEmpty();
}

bool ProducerItemComponent::TryCreateOutcome(std::vector<int>& items) const {
    // Cleared first, so that ids from an earlier roll do not remain when there is no generation.
    items.clear();
    const Generation* generation = currentGeneration();
    if (!generation)
        return false;
    return OutcomeFactory::TryGetItems(generation->possibleDrops, items);
}

bool ProducerItemComponent::CanAfford() const {
    const ProducerItemComponentDescription* typed = description();
    // A producer without a cost needs no owner; one with a cost cannot be afforded when the item
    // or its owner is absent.
    if (!typed || !typed->hasCost())
        return true;
    LocalUser* owner = item ? item->owner : nullptr;
    return owner && typed->generationCosts.CanAfford(*owner);
}

bool ProducerItemComponent::TryDeduct(ResourceCostList& deductedCosts) const {
    // True with an empty list means that there was nothing to pay.
    deductedCosts.clear();
    const ProducerItemComponentDescription* typed = description();
    if (!typed || !typed->hasCost())
        return true;
    LocalUser* owner = item ? item->owner : nullptr;
    return owner && typed->generationCosts.TryDeduct(*owner, deductedCosts);
}

void ProducerItemComponent::ReadGenerationIndex(int savedIndex) {
    // With 3 generations the saved indices 0 to 2 are kept, while 3 or -5 becomes -1, for which
    // currentGeneration returns null.
    currentGenerationIndex = savedIndex >= 0 && savedIndex < generationCount() ? savedIndex : -1;
}
