#pragma once

#include <functional>
#include <memory>

#include "engine/time/DateTime.h"
#include "foundation/events/IEventArgs.h"
#include "state/commands/ValidationCommand.h"
#include "state/costs/ResourceCostDescription.h"

namespace Halvorn::Time {
class IGameDateTime;
}
class BaseItem;
class GeneratorItemComponent;
class ItemDescription;
class ItemNode;
class ProducerItemComponent;
class RechargeableComponent;
class StackableComponent;

// Base of the commands that change a producer. Each run finds the item's producer, stack and
// recharge; the shared save mirror writes all three into the item's record.
class ProducerCommand : public ValidationCommand {
  public:
    using ProducerAction = std::function<void(ProducerItemComponent*)>;

    std::shared_ptr<BaseItem> item;
    ProducerItemComponent* itemComponent = nullptr;
    StackableComponent* stackableComponent = nullptr;
    RechargeableComponent* rechargeableComponent = nullptr;

    void Run(std::shared_ptr<BaseItem> producerItem, ProducerAction successCallback,
             ProducerAction failCallback);
    using ValidationCommand::Run;

    // The item's record (written and added when missing) takes the producer's live state.
    void OfflineValidation() override;
    void OnlineValidation() override;

    // Writes the stack, recharge and producer state into an item's record, adding the component
    // records it lacks.
    static void WriteProducerState(ItemNode& node, const ProducerItemComponent& producer,
                                   const StackableComponent* stack, const RechargeableComponent* recharge);
};

// Sets a producer up: generation 0 with that generation's values. Without force, a producer
// that is already bound is refused, and one restored from the save (on a generation already)
// is only bound, keeping what it saved.
class SetProducerCommand : public ProducerCommand {
  public:
    bool forceSet = false;

    void Run(std::shared_ptr<BaseItem> producerItem, bool force, ProducerAction successCallback,
             ProducerAction failCallback);
    using ProducerCommand::Run;
    bool TryChangeModel() override;

  protected:
    // The last run set the producer up anew (not only bound a restored one).
    bool setUp_ = false;
};

// Sets a generator up and fills it to its first generation's capacity, unless its cycle timer
// runs or it was restored from the save.
class SetGeneratorCommand : public SetProducerCommand {
  public:
    using GeneratorAction = std::function<void(GeneratorItemComponent*)>;

    void Run(std::shared_ptr<BaseItem> producerItem, bool force, GeneratorAction successCallback,
             GeneratorAction failCallback);
    bool TryChangeModel() override;
};

// Moves a producer to its next generation; never refused.
class SetNextGenerationProducerCommand : public ProducerCommand {
  public:
    bool TryChangeModel() override;
};

// Starts a generator's cycle timer; refused while it runs.
class StartGeneratorCycleCommand : public ProducerCommand {
  public:
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    bool TryChangeModel() override;
};

// Ends a generator's cycle (its timer reset); never refused.
class FinishGeneratorCycleCommand : public ProducerCommand {
  public:
    bool TryChangeModel() override;
};

// Finishes a producer's current timer at once for cash (the default skip price list).
class SkipProducerRechargeCommand : public ProducerCommand {
  public:
    engine::DateTime timestamp;
    ResourceCostList costs;

    void Run(std::shared_ptr<BaseItem> producerItem, engine::DateTime at, ProducerAction successCallback,
             ProducerAction failCallback);
    using ProducerCommand::Run;
    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Posted after a successful skip: the producer's description and what the skip took.
class ProducerAppointmentSkipEventArgs : public IEventArgs {
  public:
    ProducerAppointmentSkipEventArgs(const ItemDescription* itemDescription, ResourceCostList costs)
        : itemDescription(itemDescription), costs(std::move(costs)) {}

    const ItemDescription* itemDescription = nullptr;
    ResourceCostList costs;
};
