/*
 * Treats a list of achievements as one unit that is offered messages, reset and represented by its
 * first member. Null entries are skipped, except in first place, where availableAchievement throws
 * as it does for an empty group.
 */
#include "meta/achievements/AchievementGroup.h"

#include "foundation/util/Exceptions.h"

Achievement& AchievementGroup::availableAchievement() const {
    if (achievements.empty() || !achievements.front())
        throw Halvorn::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    return *achievements.front();
}

bool AchievementGroup::Supports(const IGameEventMessage& message) const {
    for (const auto& achievement : achievements)
        if (achievement && achievement->Supports(message))
            return true;
    return false;
}

std::map<Achievement*, int> AchievementGroup::TryProgress(const IGameEventMessage& message) {
    std::map<Achievement*, int> previousValues;
    // One supporting member is enough for the message to be applied to all of them.
    if (!Supports(message))
        return previousValues;
    for (const auto& achievement : achievements) {
        if (!achievement)
            continue;
        const int before = achievement->progressValue();
        achievement->progressValue(before + achievement->CalculateProgression(message));
        // Compares after the clamp, so a member at 3/3 offered 2 more stays at 3 and is not
        // reported.
        if (achievement->progressValue() > before)
            previousValues.emplace(achievement.get(), before);
    }
    return previousValues;
}

void AchievementGroup::Reset() {
    for (const auto& achievement : achievements)
        if (achievement)
            achievement->Reset();
}
