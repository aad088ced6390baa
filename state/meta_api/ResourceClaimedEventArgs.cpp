/*
 * Collects the rewards of a claimed consumable when the event is built and later sorts the claim
 * into one resource category by item id. The rewards are pointers into the item's component
 * description, not copies, so that description must outlive the event.
 */
#include "state/meta_api/ResourceClaimedEventArgs.h"

#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ResourceRewardDescription.h"

ResourceClaimedEventArgs::ResourceClaimedEventArgs(const ItemDescription* claimedItemDescription, int row,
                                                   int column)
    : claimedItemDescription(claimedItemDescription), row(row), column(column) {
    if (!claimedItemDescription)
        return;
    if (const auto* consumable =
            claimedItemDescription->FindComponentDescription<ConsumableItemComponentDescription>()) {
        // Set before the loop, so a consumable with no rewards gives an empty list rather than
        // none.
        rewards.emplace();
        for (const ResourceRewardDescription& reward : consumable->rewards) rewards->push_back(&reward);
    }
}

ResourceCategory ResourceClaimedEventArgs::GetClaimedResourceCategory() const {
    if (!rewards)
        return ResourceCategory::None;
    const auto& table = resourceCategoryByItemId();
    for (const ResourceRewardDescription* reward : *rewards) {
        if (!reward)
            continue;
        auto found = table.find(reward->resourceItemDescription.id());
        // Rewards without a category are passed over: for an unlisted id followed by coins the
        // answer is coin.
        if (found != table.end())
            return found->second;
    }
    return ResourceCategory::None;
}

const std::map<int, ResourceCategory>& ResourceClaimedEventArgs::resourceCategoryByItemId() {
    // Built once on first use, so the returned reference stays valid between calls.
    static const std::map<int, ResourceCategory> table = {
        {ItemIdConstants::GEMS_CURRENCY_ID, ResourceCategory::gem},
        {ItemIdConstants::COIN_CURRENCY_ID, ResourceCategory::coin},
        {ItemIdConstants::ENERGY_ID, ResourceCategory::energy},
        {ItemIdConstants::LEVEL_ID, ResourceCategory::xP},
        {ItemIdConstants::EVENT_TOKEN_CURRENCY_ID, ResourceCategory::eventToken},
    };
    return table;
}
