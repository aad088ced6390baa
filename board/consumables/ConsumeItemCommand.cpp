/*
 * Uses up a consumable by rolling its outcome, dropping the rolled items on free slots and then
 * granting its resources. Run resolves the component from the slot's item and passes an empty id
 * list to the drop command, because the ids are known only once TryChangeModel has rolled them.
 * The live step grants and posts the claim, and OfflineValidation repeats the grants on the save.
 * The consumable stays on its slot throughout.
 */
#include "board/consumables/ConsumeItemCommand.h"

#include <algorithm>

#include "board/model/BoardItem.h"
#include "board/views/SlotDisplay.h"
#include "foundation/events/EventBus.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/IPlayerLevelItem.h"
#include "state/meta_api/ResourceClaimedEventArgs.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// The consumable still occupies its own slot at this point, so that slot does not count as room
// for the outcome.
int FreeSlots(const Board& board) {
    return static_cast<int>(std::count_if(board.slots().begin(), board.slots().end(), [](const auto& slot) {
        return slot->isEmpty() && !slot->isLocked();
    }));
}

// Empty-item ids need no slot, since the drop skips them: a roll of A1, empty, B1 needs two free
// slots, not three.
int ItemsToPlace(const std::vector<int>& ids) {
    return static_cast<int>(std::count_if(
        ids.begin(), ids.end(), [](int id) { return id != ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID; }));
}

const ConsumableItemComponentDescription* DescriptionOf(const ConsumableItemComponent* component) {
    return component ? component->description() : nullptr;
}

}  // namespace

Slot* ConsumeItemCommand::slot() const {
    return origin ? origin->slot() : nullptr;
}

void ConsumeItemCommand::Run(SlotDisplay* originDisplay, SlotsAction successCallback, Action failCallback) {
    Slot* consumed = originDisplay ? originDisplay->slot() : nullptr;
    // An item without the component gives null here, which TryChangeModel refuses.
    ConsumableItemComponent* component =
        consumed && consumed->item ? consumed->item->FindComponent<ConsumableItemComponent>() : nullptr;
    Run(originDisplay, component, std::move(successCallback), std::move(failCallback));
}

void ConsumeItemCommand::Run(SlotDisplay* originDisplay, ConsumableItemComponent* component,
                             SlotsAction successCallback, Action failCallback) {
    // Has to be set before slot() is called below, because slot() reads it.
    origin = originDisplay;
    itemComponent = component;
    DropOutcomeCommand::Run(slot(), {}, -1, std::move(successCallback), std::move(failCallback));
}

bool ConsumeItemCommand::TryChangeModel() {
    SlotDisplay* const consumedDisplay = origin;
    ConsumableItemComponent* const component = itemComponent;
    Slot* const consumed = slot();
    if (!boardItem || !consumed || !component)
        return false;
    std::vector<int> ids;
    // Rolled once, and the same ids are then counted and placed. A second roll could give a
    // different outcome from the one that was checked for room.
    component->CreateOutcome(ids);
    // The whole outcome must fit before anything is placed or granted.
    if (ItemsToPlace(ids) > FreeSlots(board()))
        return false;
    if (!ids.empty()) {
        itemIds = ids;
        if (!DropOutcomeCommand::TryChangeModel())
            return false;
    }
    // Placing items may have run this command again for another consumable, so both fields are put
    // back. OfflineValidation reads itemComponent and would otherwise save the wrong rewards.
    origin = consumedDisplay;
    itemComponent = component;
    LocalUser& user = *localUser();
    const auto* description = DescriptionOf(component);
    for (const ResourceRewardDescription& reward : description->rewards)
        if (const ItemDescription* resource = reward.resourceItemDescription.get())
            user.AddItem(*resource, reward.count, true);
    // One claim per consumable, however many rewards it has, and only after all of them are
    // granted.
    if (!description->rewards.empty())
        PostClaim(*consumed);
    return true;
}

void ConsumeItemCommand::PostClaim(const Slot& consumed) {
    // The event takes row before column, so y is passed ahead of x.
    const ResourceClaimedEventArgs claimed(consumed.itemDescription(), consumed.position.y,
                                           consumed.position.x);
    if (claimed.GetClaimedResourceCategory() == ResourceCategory::xP) {
        LocalUser* user = localUser();
        const auto* level =
            user ? dynamic_cast<const IPlayerLevelItem*>(user->FindItem(ItemIdConstants::LEVEL_ID).get())
                 : nullptr;
        // Posted in place of the plain claim, not along with it. The level item is looked up after
        // the grant, so its progress already includes the new experience, and 0 is sent when there
        // is no such item.
        eventBus->Post(this,
                       ExperienceClaimedEventArgs(claimed, level ? level->progressToNextLevel() : 0.0f));
        return;
    }
    eventBus->Post(this, claimed);
}

void ConsumeItemCommand::OfflineValidation() {
    SaveBoard();
    const auto* description = DescriptionOf(itemComponent);
    if (!description)
        return;
    // Has to skip and count exactly as the loop in TryChangeModel does, or the live and saved
    // amounts would part.
    for (const ResourceRewardDescription& reward : description->rewards)
        if (const ItemDescription* resource = reward.resourceItemDescription.get())
            LocalUserNodeExtensions::AddItem(*localUserNode(), *resource, *uidPool(), reward.count);
}
