#pragma once

#include <memory>

#include "board/commands/BoardValidationCommand.h"

class Slot;
class SlotDisplay;

// Base of the gestures between two slot views: the view dropped on and the one dragged from.
class SlotInteractionCommand : public BoardValidationCommand {
  public:
    SlotDisplay* destination = nullptr;
    SlotDisplay* origin = nullptr;

    using BoardValidationCommand::Run;
    void Run(SlotDisplay* destinationDisplay, SlotDisplay* originDisplay, Action successCallback,
             Action failCallback);

  protected:
    Slot* destinationSlot() const;
    Slot* originSlot() const;
};

// A command on one slot outside a board (no command of the game derives from it).
class SlotValidationCommand : public ValidationCommand {
  public:
    Slot* slot = nullptr;

    using ValidationCommand::Run;
    void Run(Slot* onSlot, Action successCallback, Action failCallback);
    void OnlineValidation() override;
};

// Creates a new item of a description in a slot (no lock check; an item already there stays
// with the player). The empty item refuses without changing the slot.
class CreateSlotItemCommand : public BoardValidationCommand {
  public:
    Slot* slot = nullptr;
    const ItemDescription* itemDescription = nullptr;
    std::shared_ptr<BaseItem> newItem;

    using BoardValidationCommand::Run;
    void Run(Slot* onSlot, const ItemDescription* description, Action successCallback, Action failCallback);
    void Run(Slot* onSlot, int itemDescriptionId, Action successCallback, Action failCallback);
    void Run(BoardItem* onBoardItem, Slot* onSlot, const ItemDescription* description, Action successCallback,
             Action failCallback);
    void Run(BoardItem* onBoardItem, Slot* onSlot, int itemDescriptionId, Action successCallback,
             Action failCallback);

    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Takes the item of an open slot off the board and away from the player.
class DestroySlotItemCommand : public BoardValidationCommand {
  public:
    Slot* slot = nullptr;
    int itemUid = 0;

    using BoardValidationCommand::Run;
    void Run(Slot* onSlot, Action successCallback, Action failCallback);

    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Puts a new item of another description in place of a slot's item (no lock check).
class ReplaceSlotItemCommand : public BoardValidationCommand {
  public:
    Slot* slot = nullptr;
    int itemUid = 0;
    const ItemDescription* newItemDescription = nullptr;
    std::shared_ptr<BaseItem> newItem;

    using BoardValidationCommand::Run;
    void Run(Slot* onSlot, const ItemDescription* description, Action successCallback, Action failCallback);
    void Run(Slot* onSlot, int newItemDescriptionId, Action successCallback, Action failCallback);

    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Takes an open slot's item off the board; the player keeps it.
class ClearSlotItemCommand : public BoardValidationCommand {
  public:
    Slot* slot = nullptr;

    using BoardValidationCommand::Run;
    virtual void Run(Slot* onSlot, Action successCallback, Action failCallback);

    bool TryChangeModel() override;
};
