#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "state/meta_api/Reward.h"
#include "state/meta_api/RewardDescription.h"

class ResourceRangeRewardDescription;
class ResourceRewardDescription;
class WeightedResourceRangeRewardDescription;

// Everything one occasion hands out (an order's payment, a task's reward, a chest), as a list
// of possible rewards in balance-data order.
//
// Applying is two-phase: a command's live step calls ApplyRewards and keeps the list, and its
// save step hands that same list to the save record, so every roll happens once.
class RewardsDescription : public engine::Object {
  public:
    using Rewards = std::vector<std::shared_ptr<Reward>>;

    std::vector<std::shared_ptr<RewardDescription>> rewards;

    // The entries of that class, subclasses included, in list order.
    std::vector<const ResourceRewardDescription*> resourceRewards() const;
    std::vector<const ResourceRangeRewardDescription*> resourceRangeRewards() const;
    std::vector<const WeightedResourceRangeRewardDescription*> weightedResourceRangeRewards() const;

    int count() const { return static_cast<int>(rewards.size()); }
    const RewardDescription* first() const { return rewards.empty() ? nullptr : rewards.front().get(); }
    // No range and no weighted range entry (chances below 1 do not count).
    bool IsDeterministic() const;

    // Rolls every entry anew on each call: one reward per entry whose chance roll passes, in
    // list order. Screens that preview rewards call it; each call may answer differently.
    Rewards CreateRewards(LocalUser& user) const;
    Rewards CreateRewards(LocalUserNode& userNode) const;
    // Creates the rewards once, applies each to the live model in order and answers the list,
    // which the command's save step applies to the save record.
    Rewards ApplyRewards(LocalUser& user) const;
    std::vector<RewardResult> ApplyRewardsGetItems(LocalUser& user) const;

    // The first entry of that class rewarding the resource id, or none.
    const ResourceRewardDescription* FindResourceReward(int resourceId) const;
    const ResourceRangeRewardDescription* FindResourceRangeReward(int resourceId) const;

    // What is wrong with the entries as balance data ("" when nothing), each entry's problem
    // in list order, separated by "; ".
    std::string Problem() const;
};
