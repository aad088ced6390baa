#include "meta/rewardlets/ConsumableRewardletsManager.h"

RewardletBase* ConsumableRewardletsManager::CreateAndEnqueue(const ItemDescription* itemDescription,
                                                             engine::Vector3 startPosition) {
    return CreateAndEnqueueItem(itemDescription, Tag, startPosition, TemplateLookup::TaggedOnly, nullptr);
}

void ConsumableRewardletsManager::Play() {
    ItemRewardletsManager::Play();
    Clear();
}
