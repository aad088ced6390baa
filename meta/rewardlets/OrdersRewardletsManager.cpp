/*
 * Makes icons without a parent, so their local start position is also their world position. A
 * reward is reduced to its item, and both overloads end in the same creation call.
 */
#include "meta/rewardlets/OrdersRewardletsManager.h"

#include "state/meta_api/Reward.h"

RewardletBase* OrdersRewardletsManager::CreateAndEnqueue(const std::string& tag,
                                                         const ItemDescription* itemDescription,
                                                         engine::Vector3 startPosition) {
    return CreateAndEnqueueItem(itemDescription, tag, startPosition, TemplateLookup::TaggedOrDefault,
                                nullptr);
}

RewardletBase* OrdersRewardletsManager::CreateAndEnqueue(const std::string& tag, const Reward& reward,
                                                         engine::Vector3 startPosition) {
    return CreateAndEnqueue(tag, reward.itemDescription, startPosition);
}

void OrdersRewardletsManager::Play() {
    ItemRewardletsManager::Play();
    // Only the handles are dropped and the icons fly on. Kept in the list, an icon still in flight
    // would be started again by the next Play.
    Clear();
}
