/*
 * Sells an item, undoes a sale, reveals hidden slots around a slot and places a waiting reward.
 * Run stores its arguments in fields, TryChangeModel checks them, changes the live model and posts
 * the event, and OfflineValidation repeats the result on the save. Event listeners and slot
 * changes may run the same command again, so TryChangeModel works on local copies and writes the
 * fields back before it returns, because the save step and the callbacks read them afterwards.
 */
#include "board/commands/BoardFeatureCommands.h"

#include "board/commands/BoardEvents.h"
#include "board/model/BoardItem.h"
#include "board/model/BoardItemNode.h"
#include "board/views/SlotDisplay.h"
#include "foundation/events/EventBus.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "state/costs/BalanceData.h"
#include "state/items/components/ItemValueComponentDescription.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

const ItemValueComponentDescription* SellValueOf(const ItemDescription* description) {
    return description ? description->FindComponentDescription<ItemValueComponentDescription>() : nullptr;
}

}  // namespace

// Looks the sell value up before the base run, since TryChangeModel reads both fields. A null slot
// leaves the value null and the sale is refused.
void SellSlotItemCommand::Run(Slot* onSlot, Action successCallback, Action failCallback) {
    itemComponentDescription = SellValueOf(onSlot ? onSlot->itemDescription() : nullptr);
    hasItemValueComponentDescription = itemComponentDescription != nullptr;
    ClearSlotItemCommand::Run(onSlot, std::move(successCallback), std::move(failCallback));
}

bool SellSlotItemCommand::TryChangeModel() {
    if (!boardItem || !slot || !hasItemValueComponentDescription)
        return false;
    Slot* const sold = slot;
    const ItemValueComponentDescription* const value = itemComponentDescription;
    // Holds the item alive while it leaves both the slot and the player; the event, `item` and the
    // save step still need it.
    const std::shared_ptr<BaseItem> soldItem = FindUserItem(sold->itemUid);
    if (!soldItem || !sold->TryRemoveItem())
        return false;
    LocalUser& user = *localUser();
    int gained = 0;
    const ItemDescription* resource = value->value.resourceItemDescription.get();
    if (value->value.count > 0 && resource) {
        // Measures the gain instead of trusting the count: with a value of 10, 95 units held and a
        // cap of 100, `gained` is 5, and the save must add 5 too.
        const int before = user.GetItemCount(*resource);
        value->AddValue(user);
        gained = user.GetItemCount(*resource) - before;
    }
    eventBus->Post(this, ItemSoldEventArgs(sold, soldItem, &value->value));
    // A listener may have sold another item through this command, so the fields are set again for
    // OfflineValidation.
    slot = sold;
    itemComponentDescription = value;
    hasItemValueComponentDescription = true;
    item = soldItem;
    unitsGained_ = gained;
    return user.TryRemoveItem(soldItem);
}

// Runs after a successful TryChangeModel, so the value and `item` are set. It relies on
// `unitsGained_` and not on the value's count, which keeps the saved amount equal to the live one.
void SellSlotItemCommand::OfflineValidation() {
    const ItemDescription* resource = itemComponentDescription->value.resourceItemDescription.get();
    if (unitsGained_ > 0 && resource)
        LocalUserNodeExtensions::AddItem(*localUserNode(), *resource, *uidPool(), unitsGained_, true);
    RemoveSavedItem(item->uid());
    SaveBoard();
}

void UndoSellSlotItemCommand::Run(Slot* near, SoldItems& itemsSold, ItemAction successCallback,
                                  Action failCallback) {
    if (itemsSold.empty()) {
        if (failCallback)
            failCallback();
        return;
    }
    // The item leaves the list only on success, so a refused undo can be tried again. The list is
    // captured by reference and must outlive the run.
    Run(
        near, itemsSold.back(),
        [&itemsSold, successCallback](BaseItem* returned) {
            if (successCallback)
                successCallback(returned);
            // Checked again because the callback runs first and may have emptied the list.
            if (!itemsSold.empty())
                itemsSold.pop_back();
        },
        std::move(failCallback));
}

// A null item, or one without a sell value, leaves the value null, and TryChangeModel then
// refuses.
void UndoSellSlotItemCommand::Run(Slot* near, std::shared_ptr<BaseItem> sold, ItemAction successCallback,
                                  Action failCallback) {
    destination = near;
    itemSold = std::move(sold);
    itemComponentDescription = SellValueOf(itemSold ? itemSold->itemDescription() : nullptr);
    hasItemValueComponentDescription = itemComponentDescription != nullptr;
    BoardValidationCommand::Run(
        [this, successCallback] {
            if (successCallback)
                successCallback(itemSold.get());
        },
        std::move(failCallback), false);
}

bool UndoSellSlotItemCommand::TryChangeModel() {
    if (!boardItem || !itemSold || !hasItemValueComponentDescription || !destination)
        return false;
    const std::shared_ptr<BaseItem> returned = itemSold;
    const ItemValueComponentDescription* const value = itemComponentDescription;
    LocalUser& user = *localUser();
    const ItemDescription* resource = value->value.resourceItemDescription.get();
    const bool paysBack = value->value.count > 0 && resource;
    // Funds and a free slot are both checked before anything changes: a value of 10 with 7 units
    // held is refused and the item stays sold.
    if (paysBack && user.GetItemCount(*resource) < value->value.count)
        return false;
    Slot* free = nullptr;
    if (!board().TryGetCloserSlot(destination->position, free, 0))
        return false;
    if (paysBack)
        value->SubstractValue(user);
    // The item keeps its uid unless a newer item took the uid the sale gave up; then it gets a
    // fresh one, so one uid never names two items.
    if (FindUserItem(returned->uid()))
        returned->ResetUid();
    else
        UniqueIdCreator::RegisterExistingId(returned->uid());
    // Must follow the uid choice above, because the slot and the saved record refer to the item by
    // its uid.
    user.CreateItem(returned);
    free->SetItem(returned);
    eventBus->Post(this, ItemUnsoldEventArgs(free, returned, &value->value));
    // From here `destination` is the slot that took the item, which need not be the one the caller
    // asked for.
    destination = free;
    itemSold = returned;
    itemComponentDescription = value;
    hasItemValueComponentDescription = true;
    return true;
}

// Takes the full count, unlike the sale's measured gain, since TryChangeModel has refused a player
// who holds less.
void UndoSellSlotItemCommand::OfflineValidation() {
    LocalUserNode& save = *localUserNode();
    const ItemDescription* resource = itemComponentDescription->value.resourceItemDescription.get();
    if (itemComponentDescription->value.count > 0 && resource)
        LocalUserNodeExtensions::TryRemoveItem(save, *resource, itemComponentDescription->value.count, false);
    SaveNewItem(*itemSold);
    SaveBoard();
}

Slot* ShowNearbySlotsCommand::slot() const {
    return slotToCheck ? slotToCheck->slot() : nullptr;
}

void ShowNearbySlotsCommand::Run(SlotDisplay* display, Action successCallback, Action failCallback) {
    slotToCheck = display;
    BoardValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

// Dereferences the slot, so the display must have one; TryChangeModel checks that first.
std::vector<Slot*> ShowNearbySlotsCommand::GetSlotsToShow() const {
    std::vector<Slot*> hidden;
    for (Slot* near : board().GetSlotsInRange(slot()->position, 1))
        if (near->isHidden)
            hidden.push_back(near);
    return hidden;
}

bool ShowNearbySlotsCommand::TryChangeModel() {
    if (!boardItem || !slot())
        return false;
    // Showing a neighbour can rerun this command and overwrite `slotToCheck`. The loop tests
    // `isHidden` again because a nested run may already have shown a slot from the list.
    SlotDisplay* const checked = slotToCheck;
    // The whole list first: showing a slot may run this command for it before the next one.
    for (Slot* near : GetSlotsToShow())
        if (near->isHidden)
            near->Show(true);
    slotToCheck = checked;
    return true;
}

// Looks only at the first id, and that item must be waiting on this board. The inherited drop
// places it, and the waiting entry goes only once that has succeeded, so a full board keeps the
// reward waiting.
bool ApplyMergeableRewardToBoardCommand::TryChangeModel() {
    if (!boardItem || itemIds.empty())
        return false;
    const ItemDescription* rewarded = FindBalanceData<ItemDescription>(itemIds.front(), descriptionDatabase);
    itemDescription = rewarded;
    RewardedMergeables& waiting = boardItem->rewardedMergeables();
    if (!rewarded || !waiting.Contains(*rewarded))
        return false;
    // Read before the removal, because the event still reports the entry and its place in the
    // list. The order is a zero-based index: the third waiting reward has order 2.
    const int order = waiting.GetOrder(*rewarded);
    const std::shared_ptr<RewardedMergeable> entry = waiting.mergeableItems[static_cast<std::size_t>(order)];
    if (!DropOutcomeCommand::TryChangeModel())
        return false;
    if (!waiting.RemoveMergeable(*rewarded))
        return false;
    Slot* placed = droppedItems.empty() ? nullptr : droppedItems.front();
    eventBus->Post(this, MergeableRewardAddedToBoardEventArgs(entry, placed, order));
    itemDescription = rewarded;
    return true;
}

// The waiting list is stored beside the board layout in the saved record, so SaveBoard alone would
// not update it there.
void ApplyMergeableRewardToBoardCommand::OfflineValidation() {
    auto saved = std::dynamic_pointer_cast<BoardItemNode>(
        LocalUserNodeExtensions::FindItemByUid(*localUserNode(), boardItem->uid()));
    if (saved)
        saved->rewardedMergeables = boardItem->rewardedMergeables().ToTypedNode();
    SaveBoard();
}
