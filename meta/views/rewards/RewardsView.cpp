/*
 * Stores a list of rewards, then calls a virtual hook that passes it to the list display.
 */
#include "meta/views/rewards/RewardsView.h"

#include "meta/views/rewards/RewardDisplays.h"

void RewardsView::SetRewards(std::vector<std::shared_ptr<Reward>> rewards) {
    rewards_ = std::move(rewards);
    // Comes after the store, because the hook reads rewards_.
    OnRewardsUpdated();
}

void RewardsView::OnRewardsUpdated() {
    if (RewardListDisplay* list = rewardList.Get())
        list->SetObjectToConsume(rewards_);
}
