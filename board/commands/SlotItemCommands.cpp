/*
 * Changes a board slot and the player's items as one command, for creating, destroying, replacing
 * and clearing a slot's item. Each Run stores its targets in the command's fields and then hands
 * over to the base Run, because TryChangeModel takes no arguments and reads those fields.
 * TryChangeModel changes the live model and reports success, and OfflineValidation carries the
 * same change to the save using the uid or item the model step left behind. Changing a slot can
 * run the same command again through listeners, so the model steps work on local copies and write
 * them back at the end.
 */
#include "board/commands/SlotItemCommands.h"

#include "board/model/Slot.h"
#include "board/views/SlotDisplay.h"
#include "foundation/util/Exceptions.h"
#include "state/costs/BalanceData.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemIdConstants.h"
#include "state/user/LocalUser.h"

void SlotInteractionCommand::Run(SlotDisplay* destinationDisplay, SlotDisplay* originDisplay,
                                 Action successCallback, Action failCallback) {
    destination = destinationDisplay;
    origin = originDisplay;
    BoardValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

// Null when no view was given, so callers have to check the result before using the slot.
Slot* SlotInteractionCommand::destinationSlot() const {
    return destination ? destination->slot() : nullptr;
}

Slot* SlotInteractionCommand::originSlot() const {
    return origin ? origin->slot() : nullptr;
}

void SlotValidationCommand::Run(Slot* onSlot, Action successCallback, Action failCallback) {
    slot = onSlot;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

// A derived command that can be validated online has to override this, since reaching the base
// version throws.
void SlotValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

void CreateSlotItemCommand::Run(Slot* onSlot, const ItemDescription* description, Action successCallback,
                                Action failCallback) {
    slot = onSlot;
    itemDescription = description;
    BoardValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

void CreateSlotItemCommand::Run(Slot* onSlot, int itemDescriptionId, Action successCallback,
                                Action failCallback) {
    // The id is resolved before the command starts. A null description is not handled here but
    // refused in TryChangeModel, before the slot or the player changes.
    Run(onSlot, FindBalanceData<ItemDescription>(itemDescriptionId, descriptionDatabase),
        std::move(successCallback), std::move(failCallback));
}

void CreateSlotItemCommand::Run(BoardItem* onBoardItem, Slot* onSlot, const ItemDescription* description,
                                Action successCallback, Action failCallback) {
    slot = onSlot;
    itemDescription = description;
    BoardValidationCommand::Run(onBoardItem, std::move(successCallback), std::move(failCallback), false);
}

void CreateSlotItemCommand::Run(BoardItem* onBoardItem, Slot* onSlot, int itemDescriptionId,
                                Action successCallback, Action failCallback) {
    Run(onBoardItem, onSlot, FindBalanceData<ItemDescription>(itemDescriptionId, descriptionDatabase),
        std::move(successCallback), std::move(failCallback));
}

bool CreateSlotItemCommand::TryChangeModel() {
    // Cleared first so that a refused run does not leave the item of an earlier run behind.
    newItem = nullptr;
    // The empty item is no item: refused, and the slot is left as it is (the live model and the
    // save would otherwise part).
    if (!boardItem || !slot || !itemDescription ||
        itemDescription->Id() == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID)
        return false;
    Slot* target = slot;
    std::shared_ptr<BaseItem> created = itemDescription->CreateItem();
    if (!created)
        return false;
    // The player owns the item before the slot shows it, so code that runs inside SetItem can
    // already find it among the player's items.
    localUser()->CreateItem(created);
    newItem = created;
    target->SetItem(created);
    // Listeners of the slot may have run this command again; this run's results stand.
    slot = target;
    newItem = created;
    return true;
}

// Relies on newItem from a successful TryChangeModel. A record already saved under that uid is
// removed before the new one is written, and the board is saved last, once the item it refers to
// has its record.
void CreateSlotItemCommand::OfflineValidation() {
    RemoveSavedItem(newItem->uid());
    SaveNewItem(*newItem);
    SaveBoard();
}

void DestroySlotItemCommand::Run(Slot* onSlot, Action successCallback, Action failCallback) {
    slot = onSlot;
    BoardValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool DestroySlotItemCommand::TryChangeModel() {
    if (!boardItem || !slot || slot->isEmpty())
        return false;
    Slot* target = slot;
    // Read while the item is still on the slot, because both the player lookup below and the
    // removal of the saved record go by this uid.
    const int uid = target->itemUid;
    itemUid = uid;
    std::shared_ptr<BaseItem> item = FindUserItem(uid);
    // A slot that refuses to give up its item ends the command here, with the player's item
    // untouched.
    if (!target->TryRemoveItem())
        return false;
    const bool removed = item && localUser()->TryRemoveItem(item);
    // Listeners of the removal may have run this command for another slot, and OfflineValidation
    // would then delete the wrong record without these two lines.
    slot = target;
    itemUid = uid;
    return removed;
}

void DestroySlotItemCommand::OfflineValidation() {
    RemoveSavedItem(itemUid);
    SaveBoard();
}

void ReplaceSlotItemCommand::Run(Slot* onSlot, const ItemDescription* description, Action successCallback,
                                 Action failCallback) {
    slot = onSlot;
    newItemDescription = description;
    BoardValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

void ReplaceSlotItemCommand::Run(Slot* onSlot, int newItemDescriptionId, Action successCallback,
                                 Action failCallback) {
    Run(onSlot, FindBalanceData<ItemDescription>(newItemDescriptionId), std::move(successCallback),
        std::move(failCallback));
}

bool ReplaceSlotItemCommand::TryChangeModel() {
    newItem = nullptr;
    if (!boardItem || !slot || slot->isEmpty() || !newItemDescription)
        return false;
    Slot* target = slot;
    // The old uid has to be taken before SetItem puts the new item in its place. If the slot holds
    // uid 7 and the new item gets uid 8, itemUid stays 7 and names the record to delete, while
    // newItem carries 8.
    const int uid = target->itemUid;
    itemUid = uid;
    std::shared_ptr<BaseItem> oldItem = FindUserItem(uid);
    std::shared_ptr<BaseItem> created = newItemDescription->CreateItem();
    if (!created)
        return false;
    localUser()->CreateItem(created);
    target->SetItem(created);
    const bool removed = oldItem && localUser()->TryRemoveItem(oldItem);
    slot = target;
    itemUid = uid;
    newItem = created;
    return removed;
}

// Works on two different items: itemUid names the replaced one, whose record goes, and newItem is
// the one whose record is written.
void ReplaceSlotItemCommand::OfflineValidation() {
    RemoveSavedItem(itemUid);
    SaveNewItem(*newItem);
    SaveBoard();
}

void ClearSlotItemCommand::Run(Slot* onSlot, Action successCallback, Action failCallback) {
    slot = onSlot;
    BoardValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool ClearSlotItemCommand::TryChangeModel() {
    // An empty slot has nothing to clear.
    if (!boardItem || !slot || slot->isEmpty())
        return false;
    Slot* target = slot;
    // Only the slot lets go of the item. The player's list is not touched, so no item record has
    // to be removed and the class has no OfflineValidation of its own.
    const bool removed = target->TryRemoveItem();
    slot = target;
    return removed;
}
