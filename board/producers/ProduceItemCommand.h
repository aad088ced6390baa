#pragma once

#include <functional>
#include <vector>

#include "board/commands/GestureCommands.h"
#include "foundation/events/IEventArgs.h"
#include "state/costs/ResourceCostDescription.h"

class ProducerItemComponent;
class Slot;
class SlotDisplay;

// One production of a producer on its slot: one rolled outcome dropped onto the nearest free
// slots within the producer's range, its generation costs paid and one unit of its stack taken.
// The checks come in a fixed order: stack and roll, the price, room for the whole outcome; then
// the drop, the payment and the unit. A production refused for room changes nothing.
class ProduceItemCommand : public DropOutcomeCommand {
  public:
    enum class Error : int {
        // No error, or the stack was empty, or no outcome was rolled.
        None = 0,
        CanNotAfford = 1,
        NotEnoughSpace = 2,
        // The payment failed after the drop.
        TryingDeduct = 3,
        // Taking the producer's unit failed.
        WhileDeducting = 4,
    };
    using ErrorAction = std::function<void(Error)>;

    SlotDisplay* origin = nullptr;
    ProducerItemComponent* itemComponent = nullptr;
    Error error = Error::None;

    void Run(SlotDisplay* producerSlot, SlotsAction successCallback, ErrorAction failCallback);
    void Run(SlotDisplay* producerSlot, ProducerItemComponent* producer, SlotsAction successCallback,
             Action failCallback);
    using DropOutcomeCommand::Run;

    bool TryChangeModel() override;
    // The costs, then the producer's record (none: nothing more) and the board.
    void OfflineValidation() override;

  private:
    ResourceCostList deductedCosts_;
};

// Posted after a successful production: the slots that received the items, in drop order.
class ItemsGeneratedEventArgs : public IEventArgs {
  public:
    explicit ItemsGeneratedEventArgs(std::vector<Slot*> populatedSlots)
        : populatedSlots(std::move(populatedSlots)) {}

    std::vector<Slot*> populatedSlots;
};
