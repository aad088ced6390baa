#pragma once

#include <memory>
#include <vector>

#include "ui/views/View.h"

class Reward;
class RewardListDisplay;

// The base of every screen that lists rewards.
class RewardsView : public View {
  public:
    engine::Ref<RewardListDisplay> rewardList;

    const std::vector<std::shared_ptr<Reward>>& rewards() const { return rewards_; }
    // Stores the list and lets the screen show it.
    void SetRewards(std::vector<std::shared_ptr<Reward>> rewards);

  protected:
    // The base hands the list to the reward list.
    virtual void OnRewardsUpdated();

  private:
    std::vector<std::shared_ptr<Reward>> rewards_;
};
