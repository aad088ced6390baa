#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class Reward;

// A reward waiting for its icon to be played, with where the icon starts (world), if anywhere.
struct RewardletInfo {
    std::shared_ptr<Reward> reward;
    std::optional<engine::Vector3> startPosition;
};

// Rewards granted on one screen whose icons another screen plays later, kept per tag until
// that screen takes them.
class RewardsQueue : public engine::Object {
  public:
    static constexpr const char* DuplicateRewardMessage =
        "Cannot queue a reward multiple times for the same tag.";

    std::map<std::string, std::vector<RewardletInfo>> rewardQueues;

    // Appends the reward to the tag's list. The same reward object twice under one tag throws
    // Halvorn::InvalidOperationException; equal but distinct rewards are fine.
    void QueueRewardlet(const std::string& tag, std::shared_ptr<Reward> reward);
    void QueueRewardlet(const std::string& tag, std::shared_ptr<Reward> reward,
                        engine::Vector3 startPosition);
    // The tag's entries in queue order, forgetting them; empty when nothing is queued.
    std::vector<RewardletInfo> PopQueue(const std::string& tag);

  private:
    void Append(const std::string& tag, RewardletInfo info);
};
