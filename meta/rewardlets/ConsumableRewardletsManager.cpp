/*
 * Turns the rewards of a consumable item into queued rewardlets that share one start position,
 * then plays them. CreateEnqueueAndPlay makes the rewards for the local user and passes their
 * items to CreateAndEnqueue. AssignServices has to run first, since the user comes from the
 * account manager it fetches.
 */
#include "meta/rewardlets/ConsumableRewardletsManager.h"

#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/AccountManager.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/meta_api/Reward.h"

RewardletBase* ConsumableRewardletsManager::CreateAndEnqueue(const ItemDescription* itemDescription,
                                                             engine::Vector3 startPosition) {
    return CreateAndEnqueueItem(itemDescription, Tag, startPosition, TemplateLookup::TaggedOnly, nullptr);
}

void ConsumableRewardletsManager::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ItemRewardletsManager::AssignServices(serviceLocator);
    // May be null, which CreateEnqueueAndPlay checks before it asks for the user.
    accountManager_ = serviceLocator.GetServiceOrDefault<AccountManager>();
}

void ConsumableRewardletsManager::CreateEnqueueAndPlay(const ItemDescription& itemDescription,
                                                       engine::Vector3 startPosition) {
    const auto* consumable = itemDescription.FindComponentDescription<ConsumableItemComponentDescription>();
    LocalUser* user = accountManager_ ? accountManager_->localUser.get() : nullptr;
    if (!consumable || !user)
        return;
    // A description that yields no reward is skipped and the others are still queued.
    for (const ResourceRewardDescription& description : consumable->rewards)
        if (const std::shared_ptr<Reward> reward = description.CreateReward(*user))
            CreateAndEnqueue(reward->itemDescription, startPosition);
    // Called once after the loop, so the rewards of one item are queued before playing begins.
    Play();
}

void ConsumableRewardletsManager::Play() {
    ItemRewardletsManager::Play();
    Clear();
}
