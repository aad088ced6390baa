#pragma once

#include "board/commands/GestureCommands.h"

class ConsumableItemComponent;
class SlotDisplay;

// Using up a consumable on the board: its rolled outcome drops onto the free slots nearest it
// (anywhere on the board), then its resources are granted (past any limit) and the claim is
// posted. The consumable itself is taken away by its behaviour once this succeeds.
//
// The free slots are counted before anything changes: an outcome that does not fit fails the
// command with no item placed and no resource granted, so the consumable stays as it was.
class ConsumeItemCommand : public DropOutcomeCommand {
  public:
    SlotDisplay* origin = nullptr;
    ConsumableItemComponent* itemComponent = nullptr;

    Slot* slot() const;

    using DropOutcomeCommand::Run;
    void Run(SlotDisplay* originDisplay, SlotsAction successCallback, Action failCallback);
    void Run(SlotDisplay* originDisplay, ConsumableItemComponent* component, SlotsAction successCallback,
             Action failCallback);

    bool TryChangeModel() override;
    // The board step, then each resource on the save record.
    void OfflineValidation() override;

  private:
    void PostClaim(const Slot& consumed);
};
