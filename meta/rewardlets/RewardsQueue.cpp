/*
 * Both queueing overloads meet in Append, which keeps one list per tag and refuses the same reward
 * object twice; PopQueue hands a tag's list over and drops the tag, so a popped reward can be
 * queued again.
 */
#include "meta/rewardlets/RewardsQueue.h"

#include "foundation/util/Exceptions.h"

void RewardsQueue::QueueRewardlet(const std::string& tag, std::shared_ptr<Reward> reward) {
    Append(tag, RewardletInfo{std::move(reward), std::nullopt});
}

void RewardsQueue::QueueRewardlet(const std::string& tag, std::shared_ptr<Reward> reward,
                                  engine::Vector3 startPosition) {
    Append(tag, RewardletInfo{std::move(reward), startPosition});
}

std::vector<RewardletInfo> RewardsQueue::PopQueue(const std::string& tag) {
    const auto found = rewardQueues.find(tag);
    if (found == rewardQueues.end())
        return {};
    // Moved out first, because the erase destroys the vector that found refers to.
    std::vector<RewardletInfo> entries = std::move(found->second);
    rewardQueues.erase(found);
    return entries;
}

void RewardsQueue::Append(const std::string& tag, RewardletInfo info) {
    std::vector<RewardletInfo>& queue = rewardQueues[tag];
    // Pointers are compared, so a second null under one tag also throws.
    for (const RewardletInfo& queued : queue)
        if (queued.reward == info.reward)
            throw Halvorn::InvalidOperationException(DuplicateRewardMessage);
    queue.push_back(std::move(info));
}
