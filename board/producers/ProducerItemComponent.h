#pragma once

#include <memory>
#include <vector>

#include "board/producers/ProducerItemComponentDescription.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemComponent.h"
#include "state/items/ItemNode.h"

class Appointment;
class RechargeableComponent;
class StackableComponent;

// Save form of a producer: the generation it is on (-1: never set up).
class ProducerItemComponentNode : public ItemComponentNode {
  public:
    int currentGenerationIndex = -1;
};

// The live producer. Its stack counts the units left in the current generation; its recharge
// refills the stack with the generation's capacity. Both are bound by the set-up (they are not
// saved); the producer changes only through the producer commands.
class ProducerItemComponent : public ItemComponentOf<ProducerItemComponentDescription> {
  public:
    explicit ProducerItemComponent(const ItemComponentDescription* description);

    engine::Event<ProducerItemComponent&> lifetimeFinished;
    engine::Event<const Generation*> generationStartedRecharge;
    engine::Event<const Generation*> generationRechargeFailed;
    engine::Event<const Generation*> generationFilled;
    engine::Event<const Generation*> generationEmpty;

    int currentGenerationIndex = -1;
    StackableComponent* stackableComponent = nullptr;
    RechargeableComponent* rechargeableComponent = nullptr;
    int cyclesLeft = 0;

    bool hasLifetimeCycles() const;
    int generationCount() const;
    // The current generation, or none while the index is not one of the description's.
    const Generation* currentGeneration() const;
    // Both the stack and the recharge are bound.
    bool isBound() const { return stackableComponent && rechargeableComponent; }

    // Set-up: generation 0, the two components bound, the generation's values given to them.
    virtual void Set(StackableComponent* stackable, RechargeableComponent* rechargeable);
    // Binds the two components and keeps the generation and values the producer has (a producer
    // restored from the save).
    void Attach(StackableComponent* stackable, RechargeableComponent* rechargeable);
    virtual void OnGenerationEmpty();
    virtual void GenerationStartedRecharge();
    virtual void GenerationRechargeFailed();
    virtual void GenerationFilled();
    virtual void SetNextGeneration() = 0;
    // No recharge and the description's own stack limit: the producer stops refilling.
    virtual void UnsetGeneration();
    // The recharge's duration and amount and the stack's limit from the current generation.
    virtual void SetCurrentGenerationInComponents();
    // The timer to show or skip: the recharge's, while the stack is empty; true when it started.
    virtual bool TryGetAppointment(engine::DateTime now, std::shared_ptr<Appointment>& appointment) const;
    // Writes the producer's state into its save node.
    virtual void SetNode(ProducerItemComponentNode& node) const = 0;

    void ConsumeCycle();
    // An empty stack moves the producer on (OnGenerationEmpty).
    void OnCountUpdated();
    // Rolls the current generation's outcomes; false and no ids without a generation or a hit.
    bool TryCreateOutcome(std::vector<int>& items) const;
    bool CanAfford() const;
    bool TryDeduct(ResourceCostList& deductedCosts) const;

  protected:
    // Reads the index saved in a node; one outside the generations reads as -1.
    void ReadGenerationIndex(int savedIndex);
};
