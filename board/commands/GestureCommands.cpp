/*
 * Carries out merge, mix and move gestures between two slots, and drops a list of items onto free
 * slots around a source. TryChangeModel checks the gesture and changes the live board and the
 * player's items; merge and mix then remove the used items from the save and store the board. A
 * merge may run the drop command for extra items, and a drop fills its slots through
 * CreateSlotItemCommand. Nested runs and listeners can reuse a command, so inputs are copied to
 * locals first and fields are written back for the save step and callbacks.
 */
#include "board/commands/GestureCommands.h"

#include "board/commands/BoardEvents.h"
#include "board/model/BoardItem.h"
#include "board/model/SlotNode.h"
#include "board/producers/MixerBehaviour.h"
#include "board/producers/ProducerCommands.h"
#include "board/views/BoardDisplay.h"
#include "board/views/BoardItemDisplay.h"
#include "board/views/MergeableBehaviour.h"
#include "board/views/SlotDisplay.h"
#include "engine/scene/GameObject.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "state/appointments/Appointment.h"
#include "state/commands/IValidationService.h"
#include "state/costs/BalanceData.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

// Without a display or game object `behaviour` becomes null. A disabled behaviour is still handed
// out, but the result is false.
bool MergeItemsCommand::HasMergeBehaviour(SlotDisplay* slotDisplay, MergeableBehaviour*& behaviour) {
    behaviour = slotDisplay && slotDisplay->gameObject()
                    ? slotDisplay->gameObject()->GetComponentInChildren<MergeableBehaviour>(true)
                    : nullptr;
    return behaviour && behaviour->enabled();
}

bool MergeItemsCommand::TryChangeModel() {
    SlotDisplay* const destinationDisplay = destination;
    SlotDisplay* const originDisplay = origin;
    Slot* const to = destinationSlot();
    Slot* const from = originSlot();
    // A drop on the dragged item's own slot is no merge.
    if (!boardItem || !to || !from || to == from)
        return false;
    MergeableBehaviour* target = nullptr;
    MergeableBehaviour* dragged = nullptr;
    if (!HasMergeBehaviour(destinationDisplay, target) || !HasMergeBehaviour(originDisplay, dragged))
        return false;
    // Both sides must agree: the target is asked about the dragged item's description and the
    // dragged item about the target's.
    if (!target->IsSlotAvailableToMerge(from->itemDescriptionId, false) ||
        !dragged->IsSlotAvailableToMerge(to->itemDescriptionId, true))
        return false;
    // The extra drop is rolled before anything changes.
    std::vector<int> extraItems;
    const bool hasExtra = target->itemComponent()->CreateOutcome(extraItems);
    if (!Merge(*target->itemComponent(), *to, *from))
        return false;
    // Merge leaves its results in fields. They are copied at once, because the view update, the
    // extra drop and the event below may start another merge that overwrites them.
    const std::shared_ptr<BaseItem> merged = newItem;
    const int originUid = oringUidToRemove;
    const int destinationUid = destinationUidToRemove;
    target->Merge();
    // Dropped after the merge has emptied the origin, so that slot can take an extra item too. The
    // drop's result is not used: a lack of room does not undo the merge.
    if (hasExtra && !extraItems.empty())
        validationService->GetCommand<DropOutcomeCommand>().Run(to, extraItems, -1, nullptr, nullptr);
    // The event takes its description from `to`, so it has to be posted after Merge, when that
    // slot holds the new item.
    eventBus->Post(this, ItemsMergedEventArgs(to, from));
    destination = destinationDisplay;
    origin = originDisplay;
    newItem = merged;
    oringUidToRemove = originUid;
    destinationUidToRemove = destinationUid;
    return true;
}

bool MergeItemsCommand::Merge(const MergeableItemComponent& target, Slot& to, Slot& from) {
    // A merge onto a locked slot unlocks it, and the unlock stays whatever follows.
    if (!to.CanSetNewItem() && !to.TryUnlock(true))
        return false;
    const ItemDescription* nextLevel =
        FindBalanceData<ItemDescription>(target.GetNextLevelId(), descriptionDatabase);
    // No next level, or the empty item as next level, means the item cannot be merged further.
    if (!nextLevel || nextLevel->Id() == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID)
        return false;
    std::shared_ptr<BaseItem> created = nextLevel->CreateItem();
    if (!created)
        return false;
    LocalUser& user = *localUser();
    user.CreateItem(created);
    newItem = created;
    // Each uid is read before its slot changes, since the slot then holds another one. For
    // example, merging uid 11 onto uid 12 into a new item 13 takes 11 and 12 from the player, puts
    // 13 in `to` and empties `from`.
    oringUidToRemove = from.itemUid;
    user.TryRemoveItem(FindUserItem(oringUidToRemove));
    destinationUidToRemove = to.itemUid;
    user.TryRemoveItem(FindUserItem(destinationUidToRemove));
    if (!to.TrySetItem(created))
        return false;
    return from.TryRemoveItem();
}

// Makes the same exchange in the save: the new item's record is added and the two used ones go,
// where they exist. SaveBoard then stores the layout that names the new uid.
void MergeItemsCommand::OfflineValidation() {
    SaveNewItem(*newItem);
    LocalUserNode& save = *localUserNode();
    for (const int uid : {oringUidToRemove, destinationUidToRemove})
        if (auto node = LocalUserNodeExtensions::FindItemByUid(save, uid))
            LocalUserNodeExtensions::RemoveItem(save, node);
    SaveBoard();
}

void MixItemsCommand::AssignServices(Halvorn::IServiceLocator& locator) {
    SlotInteractionCommand::AssignServices(locator);
    // The time service is optional; without it TryChangeModel skips the check for a running mix.
    gameDateTime = locator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
}

bool MixItemsCommand::HasMixerBehaviour(SlotDisplay* slotDisplay, MixerBehaviour*& behaviour) {
    behaviour = slotDisplay && slotDisplay->gameObject()
                    ? slotDisplay->gameObject()->GetComponentInChildren<MixerBehaviour>(true)
                    : nullptr;
    return behaviour && behaviour->enabled();
}

bool MixItemsCommand::TryChangeModel() {
    SlotDisplay* const destinationDisplay = destination;
    SlotDisplay* const originDisplay = origin;
    Slot* const to = destinationSlot();
    Slot* const from = originSlot();
    // A drop on the dragged item's own slot is no mix.
    if (!boardItem || !to || !from || to == from || from->isEmpty())
        return false;
    MixerBehaviour* mixer = nullptr;
    if (!HasMixerBehaviour(destinationDisplay, mixer) || !mixer->IsSlotAvailableToProduce(to))
        return false;
    // A producer component of another kind gives null here and the drop is refused.
    auto* component = dynamic_cast<MixerItemComponent*>(mixer->itemComponent());
    // Products waiting in the mixer, or a mix running: no more ingredients.
    if (!component || !component->stackableComponent || !component->stackableComponent->IsEmpty())
        return false;
    std::shared_ptr<Appointment> running;
    if (gameDateTime && component->TryGetAppointment(gameDateTime->Now(), running))
        return false;
    // Registers the ingredient before its item is taken away, so a refused ingredient stays in its
    // slot.
    if (!component->TryAddIngredient(from->itemDescriptionId))
        return false;
    mixer->Mix();
    destination = destinationDisplay;
    origin = originDisplay;
    // Kept for the save step, because the slot is emptied below.
    oringUidToRemove = from->itemUid;
    localUser()->TryRemoveItem(FindUserItem(oringUidToRemove));
    itemComponent = component;
    mixerItem_ = mixer->objectToConsume();
    // Posted while `from` still holds the ingredient, because the event reads its description from
    // that slot.
    eventBus->Post(this, ItemsMixedEventArgs(to, from));
    return from->TryRemoveItem();
}

// Removes the ingredient's record and writes the mixer's new state into its own record; without
// the latter the save would lose the ingredient altogether.
void MixItemsCommand::OfflineValidation() {
    LocalUserNode& save = *localUserNode();
    if (auto ingredient = LocalUserNodeExtensions::FindItemByUid(save, oringUidToRemove))
        LocalUserNodeExtensions::RemoveItem(save, ingredient);
    if (mixerItem_ && itemComponent)
        if (auto mixerNode = LocalUserNodeExtensions::FindItemByUid(save, mixerItem_->uid()))
            ProducerCommand::WriteProducerState(*mixerNode, *itemComponent, itemComponent->stackableComponent,
                                                itemComponent->rechargeableComponent);
    SaveBoard();
}

// Returns true even when nothing moves, so the success callback runs for a drop that changes
// nothing too.
bool MoveItemsCommand::TryChangeModel() {
    Slot* const to = destinationSlot();
    Slot* const from = originSlot();
    // Nothing to move: a drop on the item's own slot, or an origin the item cannot leave.
    if (!boardItem || !to || !from || to == from || from->isLocked() || from->isEmpty())
        return true;
    // Taken before the change, as setting the dragged item overwrites the uid and description of
    // the former one.
    const std::unique_ptr<SlotNode> before = to->ToSlotNode();
    const std::shared_ptr<BaseItem> dragged = FindUserItem(from->itemUid);
    if (!dragged)
        return true;
    if (to->TrySetItem(dragged)) {
        from->TryRemoveItem();
        if (before->itemDescriptionId == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID)
            return true;
        // The former item goes to the nearest free slot no farther than the origin; the emptied
        // origin is one, so only a change made by a listener meanwhile can leave none, and then
        // the former item takes the origin back.
        Slot* pushedTo = nullptr;
        // If the item was dragged two cells, a free slot one cell from the destination can take
        // the former item; with no other slot free in reach it goes to the origin and the two
        // items swap.
        if (!board().TryGetCloserSlot(*to, *from, pushedTo))
            pushedTo = from;
        const std::shared_ptr<BaseItem> former = FindUserItem(before->itemUid);
        if (former && pushedTo->TrySetItem(former) && boardDisplay) {
            SlotDisplay* toDisplay = boardDisplay->GetSlotDisplay(to->position);
            SlotDisplay* pushedDisplay = boardDisplay->GetSlotDisplay(pushedTo->position);
            if (toDisplay && pushedDisplay && toDisplay->itemDisplay && pushedDisplay->itemDisplay) {
                // The two item views trade positions before they return to their own slots. The
                // first position is saved because the next call overwrites it.
                const engine::Vector3 toPosition = toDisplay->itemDisplay->worldPosition();
                toDisplay->itemDisplay->SetWorldPosition(pushedDisplay->itemDisplay->worldPosition());
                pushedDisplay->itemDisplay->SetWorldPosition(toPosition);
                toDisplay->itemDisplay->ReturnItemToOrigin();
                pushedDisplay->itemDisplay->ReturnItemToOrigin();
            }
        }
        return true;
    }
    // A locked or hidden destination: the nearest free slot around it within the origin's reach.
    Slot* near = nullptr;
    // The origin is emptied only after the new slot has accepted the item, so with no free slot in
    // reach the item stays where it was.
    if (board().TryGetCloserSlot(*to, *from, near) && near->TrySetItem(dragged))
        from->TryRemoveItem();
    return true;
}

void DropOutcomeCommand::Run(Slot* sourceSlot, std::vector<int> ids, int distance,
                             SlotsAction successCallback, Action failCallback) {
    // TryChangeModel appends to this list, so slots from an earlier run must be cleared first.
    droppedItems.clear();
    source = sourceSlot;
    itemIds = std::move(ids);
    maxDistance = distance;
    BoardValidationCommand::Run(
        [this, successCallback] {
            if (successCallback)
                successCallback(droppedItems);
        },
        std::move(failCallback), false);
}

void DropOutcomeCommand::Run(const GridPosition& position, std::vector<int> ids, int distance,
                             SlotsAction successCallback, Action failCallback) {
    BoardItem* shown = ShownBoardItem();
    // With no board shown, the source is null and TryChangeModel refuses the drop.
    Run(shown ? shown->board().GetSlot(position) : nullptr, std::move(ids), distance,
        std::move(successCallback), std::move(failCallback));
}

// Starts the new item's view at the source's position and lets it return to its slot. A board that
// is not the one on display is filled without this movement.
void DropOutcomeCommand::ShowFlyingFromSource(Slot& filled, Slot& from) const {
    if (!boardDisplay || boardDisplay->objectToConsume().get() != boardItem)
        return;
    SlotDisplay* filledDisplay = boardDisplay->GetSlotDisplay(filled.position);
    SlotDisplay* sourceDisplay = boardDisplay->GetSlotDisplay(from.position);
    if (!filledDisplay || !sourceDisplay || !filledDisplay->itemDisplay || !sourceDisplay->itemDisplay)
        return;
    filledDisplay->itemDisplay->SetWorldPosition(sourceDisplay->itemDisplay->worldPosition());
    filledDisplay->itemDisplay->ReturnItemToOrigin();
}

bool DropOutcomeCommand::TryChangeModel() {
    if (!boardItem || !source)
        return false;
    BoardItem* const onBoard = boardItem;
    Slot* const from = source;
    const std::vector<int> ids = itemIds;
    const int distance = maxDistance;
    // Starts from the current list and is written back at the end, so a nested drop cannot mix its
    // slots into this one.
    std::vector<Slot*> filled = droppedItems;
    Slot* last = nullptr;
    bool placedAll = true;
    for (const int id : ids) {
        // The empty item is nothing to place.
        if (id == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID)
            continue;
        Slot* free = nullptr;
        if (!onBoard->board().TryGetCloserSlot(from->position, free, distance)) {
            // Stops at the first item without a free slot but keeps those already placed: three
            // ids with room for two place two items and return false.
            placedAll = false;
            break;
        }
        last = free;
        engine::Event<Slot&, int>::Id subscription = 0;
        // A one-time listener that notices when the create command really fills the slot. It
        // removes itself on the first change, so a later change of the slot is not listed twice.
        subscription = free->ItemChangedEvent.Add([&, free](Slot& changed, int) {
            changed.ItemChangedEvent.Remove(subscription);
            // Zero marks the listener as gone, so it is not removed a second time after the create
            // command.
            subscription = 0;
            ShowFlyingFromSource(changed, *from);
            filled.push_back(free);
        });
        validationService->GetCommand<CreateSlotItemCommand>().Run(onBoard, free, id, nullptr, nullptr);
        // If the slot never changed, the listener is still attached. It refers to locals of this
        // loop pass and must not outlive them.
        if (subscription)
            free->ItemChangedEvent.Remove(subscription);
    }
    boardItem = onBoard;
    source = from;
    itemIds = ids;
    maxDistance = distance;
    // The last free slot chosen, or null when there was nothing to place or no room for the first
    // item.
    destinationSlot = last;
    droppedItems = filled;
    return placedAll;
}
