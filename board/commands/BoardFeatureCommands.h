#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/commands/GestureCommands.h"
#include "board/commands/SlotItemCommands.h"

class ItemValueComponentDescription;

// Sells an open slot's item for its sell value: the player gains the value and loses the item.
class SellSlotItemCommand : public ClearSlotItemCommand {
  public:
    bool hasItemValueComponentDescription = false;
    const ItemValueComponentDescription* itemComponentDescription = nullptr;
    std::shared_ptr<BaseItem> item;

    using ClearSlotItemCommand::Run;
    void Run(Slot* onSlot, Action successCallback, Action failCallback) override;

    bool TryChangeModel() override;
    // Adds exactly the units the live model gained (a capped resource gains less).
    void OfflineValidation() override;

  private:
    int unitsGained_ = 0;
};

// Brings the last sold item back to the free slot nearest a slot, taking its value back.
class UndoSellSlotItemCommand : public BoardValidationCommand {
  public:
    using ItemAction = std::function<void(BaseItem*)>;
    // The sold items, the most recent last.
    using SoldItems = std::vector<std::shared_ptr<BaseItem>>;

    Slot* destination = nullptr;
    std::shared_ptr<BaseItem> itemSold;
    bool hasItemValueComponentDescription = false;
    const ItemValueComponentDescription* itemComponentDescription = nullptr;

    using BoardValidationCommand::Run;
    // Runs with the most recent sale and takes it off the list once the callback has run; an
    // empty list is refused.
    void Run(Slot* near, SoldItems& itemsSold, ItemAction successCallback, Action failCallback);
    void Run(Slot* near, std::shared_ptr<BaseItem> sold, ItemAction successCallback, Action failCallback);

    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Lifts the curtain of the hidden slots around a slot; an empty one also unlocks, which may run
// this command again for it before the next neighbour.
class ShowNearbySlotsCommand : public BoardValidationCommand {
  public:
    SlotDisplay* slotToCheck = nullptr;

    Slot* slot() const;
    using BoardValidationCommand::Run;
    virtual void Run(SlotDisplay* display, Action successCallback, Action failCallback);
    // The hidden slots within one cell of the slot.
    std::vector<Slot*> GetSlotsToShow() const;

    bool TryChangeModel() override;
};

// Places a rewarded item waiting for this board and takes it off the waiting list.
class ApplyMergeableRewardToBoardCommand : public DropOutcomeCommand {
  public:
    const ItemDescription* itemDescription = nullptr;

    bool TryChangeModel() override;
    void OfflineValidation() override;
};
