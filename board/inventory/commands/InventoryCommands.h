#pragma once

#include <memory>
#include <utility>

#include "board/commands/CreateTypedItemCommand.h"
#include "board/inventory/InventoryItem.h"
#include "board/inventory/InventoryItemDescription.h"
#include "board/inventory/InventoryItemNode.h"
#include "state/commands/ValidationCommand.h"

namespace Halvorn {
class IServiceLocator;
}

class BoardDisplay;
class BoardItem;
class CostDescription;
class InventoryDisplay;
class Slot;
class SlotDisplay;

// Base of the commands that change the board inventory. The inventory is the one shown by the
// registered inventory display. Every mirror starts with the family step: the saved places
// become the live ones (the whole inventory is saved when it is not yet).
class InventoryValidationCommand : public ValidationCommand {
  public:
    InventoryDisplay* inventoryDisplay = nullptr;

    // The base services, then the registered inventory display.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OfflineValidation() override;
    void OnlineValidation() override;

  protected:
    // The inventory of the display, or none.
    std::shared_ptr<InventoryItem> inventory() const;
    // The saved record of the inventory (after the family step it always exists).
    InventoryItemNode* savedInventory() const;
    // The player's item of that uid, or none.
    std::shared_ptr<BaseItem> FindUserItem(int uid) const;
};

// Stores the item of an open board slot in the inventory and takes it off the slot, as one
// change: one save holds the stored place and the emptied slot.
class AddToInventoryCommand : public InventoryValidationCommand {
  public:
    SlotDisplay* originSlot = nullptr;
    int itemUid = 0;

    using ValidationCommand::Run;
    void Run(SlotDisplay* origin, Action successCallback, Action failCallback);

    bool TryChangeModel() override;
    void OfflineValidation() override;

  private:
    BoardItem* originBoard_ = nullptr;
};

// Puts a stored item back on the free slot nearest the point one row below the board's first
// column (no distance limit).
class RemoveFromInventoryCommand : public InventoryValidationCommand {
  public:
    int itemUid = 0;
    BoardDisplay* boardDisplay = nullptr;
    // x, y.
    std::pair<int, int> preferredCoordinate{0, 0};
    // The slot that received the item.
    Slot* receivingSlot = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    using ValidationCommand::Run;
    void Run(int uid, Action successCallback, Action failCallback);

    bool TryChangeModel() override;
    void OfflineValidation() override;

  private:
    Halvorn::IServiceLocator* serviceLocator_ = nullptr;
    BoardItem* receivingBoard_ = nullptr;
};

// Buys the next place: the cost at min(capacity, number of costs - 1), so every place beyond the
// list costs its last entry. Refused, before anything is paid, once the places are at the
// stack's maximum.
class BuyInventorySlotCommand : public InventoryValidationCommand {
  public:
    const CostDescription* costDescription = nullptr;

    // Stores the next place's cost in costDescription; false when there is none or the player
    // cannot pay it.
    bool CostIsAffordable();
    // The next place's cost, or none (no cost component or an empty list).
    static const CostDescription* NextCost(const InventoryItem& inventory);

    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Unlocks the inventory, once.
class UnlockInventoryCommand : public InventoryValidationCommand {
  public:
    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Creates the player's inventory; a record of that uid already saved gets the live places.
class CreateInventoryItemCommand
    : public CreateTypedItemCommand<InventoryItem, InventoryItemDescription, InventoryItemNode> {
  protected:
    void RefreshNode(InventoryItemNode& node) override { node.inventoryUids = item->inventoryUids(); }
};
