/*
 * Forwards a reward to the entry's display, and does nothing when no display is set.
 */
#include "meta/views/rewards/RewardsViewEntry.h"

#include "meta/views/rewards/RewardDisplays.h"

void RewardsViewEntry::SetReward(const std::shared_ptr<Reward>& reward) {
    if (RewardDisplay* display = rewardDisplay.Get())
        display->SetObjectToConsume(reward);
}
