#include "meta/rewardlets/OrdersRewardletsManager.h"

RewardletBase* OrdersRewardletsManager::CreateAndEnqueue(const std::string& tag,
                                                         const ItemDescription* itemDescription,
                                                         engine::Vector3 startPosition) {
    return CreateAndEnqueueItem(itemDescription, tag, startPosition, TemplateLookup::TaggedOrDefault,
                                nullptr);
}

void OrdersRewardletsManager::Play() {
    ItemRewardletsManager::Play();
    Clear();
}
