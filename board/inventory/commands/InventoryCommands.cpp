/*
 * Carries out the four inventory actions: storing an item, taking it back, buying a place and
 * unlocking. In each, TryChangeModel checks the conditions, changes the live items and posts an
 * event, while OfflineValidation carries the same change into the player's saved data. The second
 * step reads what the first left in fields, such as the board or the cost, so it may run only
 * after a successful change. The shared base copies the places; each command adds what else it
 * changed.
 */
#include "board/inventory/commands/InventoryCommands.h"

#include <algorithm>

#include "board/commands/BoardValidationCommand.h"
#include "board/inventory/InventoryEvents.h"
#include "board/inventory/views/InventoryDisplay.h"
#include "board/model/BoardItem.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

bool HoldsUid(const InventoryItem& inventory, int uid) {
    const auto uids = inventory.inventoryUids();
    // Uid 0 marks empty places, so it must not count as held.
    return uid != 0 && std::find(uids.begin(), uids.end(), uid) != uids.end();
}

// The player's board item whose board has this very slot, or none.
BoardItem* BoardHolding(const LocalUser& user, const Slot& slot) {
    for (const auto& boardItem : user.FindItems<BoardItem>())
        if (boardItem->board().GetSlot(slot.position) == &slot)
            return boardItem.get();
    return nullptr;
}

}  // namespace

// --- the family ---

void InventoryValidationCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ValidationCommand::AssignServices(serviceLocator);
    inventoryDisplay = serviceLocator.GetService<InventoryDisplay>();
}

std::shared_ptr<InventoryItem> InventoryValidationCommand::inventory() const {
    return inventoryDisplay ? inventoryDisplay->objectToConsume() : nullptr;
}

// Returns null for uid 0 and without a player.
std::shared_ptr<BaseItem> InventoryValidationCommand::FindUserItem(int uid) const {
    LocalUser* user = localUser();
    if (!user || uid == 0)
        return nullptr;
    return user->FindItem<BaseItem>([uid](const BaseItem& item) { return item.peekUid() == uid; });
}

InventoryItemNode* InventoryValidationCommand::savedInventory() const {
    const auto held = inventory();
    if (!held)
        return nullptr;
    return dynamic_cast<InventoryItemNode*>(
        LocalUserNodeExtensions::FindItemByUid(*localUserNode(), held->uid()).get());
}

void InventoryValidationCommand::OfflineValidation() {
    const auto held = inventory();
    if (!held)
        return;
    // An existing record gets just the new uids, so a command that changes the capacity or the
    // lock writes that itself. Without a record the whole inventory is written.
    if (InventoryItemNode* saved = savedInventory())
        saved->inventoryUids = held->inventoryUids();
    else
        LocalUserNodeExtensions::CreateItem(*localUserNode(),
                                            std::shared_ptr<ItemNode>(held->WriteItemNode()));
}

void InventoryValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// --- storing an item ---

void AddToInventoryCommand::Run(SlotDisplay* origin, Action successCallback, Action failCallback) {
    originSlot = origin;
    Slot* slot = origin ? origin->slot() : nullptr;
    // Stays 0 without a slot, and FindUserItem then finds nothing, so the command is refused.
    itemUid = slot ? slot->itemUid : 0;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool AddToInventoryCommand::TryChangeModel() {
    originBoard_ = nullptr;
    const auto held = inventory();
    Slot* slot = originSlot ? originSlot->slot() : nullptr;
    // An item in a locked or hidden slot cannot leave it, so it cannot be stored either.
    if (!held || !slot || slot->isLocked() || slot->isEmpty())
        return false;
    const std::shared_ptr<BaseItem> item = FindUserItem(itemUid);
    BoardItem* board = localUser() ? BoardHolding(*localUser(), *slot) : nullptr;
    // TryAdd stands last because it changes the inventory; by then the item and its board are
    // known to exist.
    if (!item || !board || !held->TryAdd(item))
        return false;
    // The slot is emptied after the inventory took the item, so a full or locked inventory leaves
    // the item on the board.
    slot->TryRemoveItem();
    originBoard_ = board;
    eventBus->Post(this, ItemAddedToInventoryEventArgs(slot, item));
    return true;
}

void AddToInventoryCommand::OfflineValidation() {
    InventoryValidationCommand::OfflineValidation();
    // Needs the board that TryChangeModel found, as the item left its slot there.
    BoardValidationCommand::SaveBoardNode(*localUserNode(), *originBoard_);
}

// --- taking an item back ---

void RemoveFromInventoryCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    InventoryValidationCommand::AssignServices(serviceLocator);
    serviceLocator_ = &serviceLocator;
    boardDisplay = serviceLocator.GetServiceOrDefault<BoardDisplay>();
}

void RemoveFromInventoryCommand::Run(int uid, Action successCallback, Action failCallback) {
    itemUid = uid;
    // The board view registered now (a board shown again registers it again).
    if (serviceLocator_)
        if (auto* shown = serviceLocator_->GetServiceOrDefault<BoardDisplay>())
            boardDisplay = shown;
    const Board* board = boardDisplay ? boardDisplay->board() : nullptr;
    // The slot search gets this coordinate as its target: a board of 9 rows gives {0, 9}, and no
    // board gives {0, 0}.
    preferredCoordinate = {0, board ? board->rows() : 0};
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool RemoveFromInventoryCommand::TryChangeModel() {
    receivingSlot = nullptr;
    receivingBoard_ = nullptr;
    const auto held = inventory();
    BoardItem* boardItem = boardDisplay ? boardDisplay->objectToConsume().get() : nullptr;
    // Checked before the board is touched, so an item that is not in the inventory cannot be
    // placed from here.
    if (!held || !boardItem || !HoldsUid(*held, itemUid))
        return false;
    const std::shared_ptr<BaseItem> item = FindUserItem(itemUid);
    if (!item)
        return false;
    Slot* slot = nullptr;
    if (!boardItem->board().TryGetCloserSlot(
            GridPosition{preferredCoordinate.first, preferredCoordinate.second}, slot, -1))
        return false;
    // The board takes the item first; if the slot refuses it, the item keeps its inventory place.
    if (!slot->TrySetItem(item))
        return false;
    held->TryRemove(item);
    receivingSlot = slot;
    receivingBoard_ = boardItem;
    // Posted after both sides changed, so subscribers see the item on the board and its place
    // empty.
    eventBus->Post(this, ItemRemovedFromInventoryEventArgs(slot));
    return true;
}

void RemoveFromInventoryCommand::OfflineValidation() {
    InventoryValidationCommand::OfflineValidation();
    BoardValidationCommand::SaveBoardNode(*localUserNode(), *receivingBoard_);
}

// --- buying a place ---

const CostDescription* BuyInventorySlotCommand::NextCost(const InventoryItem& inventory) {
    const ItemCostComponentDescription* costs = inventory.itemCostComponentDescription();
    const int count = costs ? costs->costs.count() : 0;
    if (count == 0)
        return nullptr;
    // With costs {0, 0, 0, 30} and 3 places the index is 3, a cost of 30; with 6 places it stays
    // 3.
    const int index = std::min(inventory.capacity(), count - 1);
    return costs->costs.costs[static_cast<std::size_t>(index)].get();
}

bool BuyInventorySlotCommand::CostIsAffordable() {
    const auto held = inventory();
    // Kept in the field because the deduction and the saved data must use this same cost.
    costDescription = held ? NextCost(*held) : nullptr;
    return costDescription && costDescription->CanAfford(*localUser());
}

bool BuyInventorySlotCommand::TryChangeModel() {
    const auto held = inventory();
    if (!held || !held->isUnlocked || !held->itemCostComponentDescription())
        return false;
    // At the maximum a purchase could add no place: refused before anything is paid.
    const StackableComponent* stack = held->stackableComponent();
    if (!stack || stack->IsAtMaxCount())
        return false;
    if (!CostIsAffordable())
        return false;
    LocalUser& user = *localUser();
    ResourceCostList deducted;
    // Nothing is added unless the payment succeeded; the amounts taken go into the event.
    if (!costDescription->TryDeduct(user, deducted))
        return false;
    // A place is one more in the inventory's own stack, so the inventory itself is added with a
    // count of 1.
    user.AddItem(std::static_pointer_cast<BaseItem>(held), 1, false);
    eventBus->Post(this, InventorySlotPurchasedEventArgs(deducted));
    return true;
}

void BuyInventorySlotCommand::OfflineValidation() {
    InventoryValidationCommand::OfflineValidation();
    const auto held = inventory();
    if (InventoryItemNode* saved = savedInventory())
        if (auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*saved))
            stack->count = held->capacity();
    // Uses the stored cost, as the capacity has grown since: with costs {0, 30, 60}, NextCost
    // would now give 60 for a place that cost 30.
    LocalUserNodeExtensions::DeductCost(*localUserNode(), *costDescription, *uidPool());
}

// --- unlocking ---

bool UnlockInventoryCommand::TryChangeModel() {
    const auto held = inventory();
    // A second unlock is refused, so the event is not posted again.
    if (!held || held->isUnlocked)
        return false;
    held->isUnlocked = true;
    eventBus->Post(this, InventoryUnlockedEventArgs(held.get()));
    return true;
}

void UnlockInventoryCommand::OfflineValidation() {
    InventoryValidationCommand::OfflineValidation();
    // The base writes only the uids into an existing record, so the flag is set here.
    if (InventoryItemNode* saved = savedInventory())
        saved->isUnlocked = true;
}
