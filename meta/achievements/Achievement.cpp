/*
 * Keeps an achievement's progress inside its description's range and converts it to percentages,
 * display text and save nodes. Progress set directly, as a percentage or from a save passes
 * through the progressValue setter, which holds the clamp; Reset alone writes the field itself.
 * The target and rewards are read through the description pointer, so the description must outlive
 * the achievement.
 */
#include "meta/achievements/Achievement.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/TextFormat.h"
#include "meta/achievements/AchievementItem.h"

void Achievement::progressValue(int value) {
    // std::clamp needs its upper bound not below its lower one; the inner max keeps that true for
    // a negative completeValue.
    progressValue_ = std::clamp(value, 0, std::max(0, completeValue()));
}

float Achievement::percentCompleted() const {
    // An achievement that needs nothing is done, as isCompleted says; never a NaN.
    if (completeValue() <= 0)
        return 100.0f;
    return static_cast<float>(progressValue_) / static_cast<float>(completeValue()) * 100.0f;
}

void Achievement::percentCompleted(float percent) {
    // nearbyint rounds halves to even under the default rounding mode.
    const double value = std::nearbyint(static_cast<double>(percent) / 100.0 * completeValue());
    // Bounding happens while the value is still a double, because converting a double outside
    // int's range is undefined.
    const double bounded = std::clamp(value, 0.0, static_cast<double>(std::max(0, completeValue())));
    progressValue(static_cast<int>(bounded));
}

std::string Achievement::progress() const {
    return TextFormat::Format("{0}/{1}", {progressValue_, completeValue()});
}

void Achievement::Reset() {
    progressValue_ = 0;
    rewardCollected = false;
}

// Leaves rewardCollected as it is; marking the reward as collected is up to the caller.
std::vector<std::shared_ptr<Reward>> Achievement::CreateRewards(LocalUser& localUser) const {
    return rewards().CreateRewards(localUser);
}

std::vector<std::shared_ptr<Reward>> Achievement::CreateRewards(LocalUserNode& localUserNode) const {
    return rewards().CreateRewards(localUserNode);
}

void Achievement::ReadSaveData(const AchievementNode* node) {
    if (!node)
        return;
    // A saved progress above the present completeValue loads as completeValue.
    progressValue(node->progress);
    rewardCollected = node->collected;
}

std::shared_ptr<AchievementNode> Achievement::WriteSaveData() const {
    auto node = std::make_shared<AchievementNode>();
    node->id = id();
    node->progress = progressValue_;
    node->collected = rewardCollected;
    return node;
}

std::shared_ptr<AchievementProgressNode> Achievement::WriteProgressData() const {
    auto node = std::make_shared<AchievementProgressNode>();
    node->id = id();
    node->progress = progressValue_;
    return node;
}
