/*
 * Decides the listing order of achievements by a chain of rules, where the first rule that tells
 * two achievements apart settles the result. Groups are ordered by their first achievements, and
 * the sort uses the same comparison.
 */
#include "meta/achievements/AchievementCompareUtils.h"

#include "meta/achievements/Achievement.h"
#include "meta/achievements/AchievementGroup.h"

int AchievementCompareUtils::CompareAchievements(const Achievement& achievement,
                                                 const Achievement& otherAchievement) {
    if (achievement.canBeCollected() != otherAchievement.canBeCollected())
        return achievement.canBeCollected() ? -1 : 1;
    if (achievement.rewardCollected != otherAchievement.rewardCollected)
        return achievement.rewardCollected ? 1 : -1;
    const float percent = achievement.percentCompleted();
    const float otherPercent = otherAchievement.percentCompleted();
    if (percent != otherPercent) {
        const bool higherFirst = !achievement.isCompleted();
        // With 30 against 70 percent and the first not completed, higherFirst is true and the
        // result is 1, so the 70 goes first. With 100 against 40 it is false and the result is
        // again 1.
        return (percent > otherPercent) == higherFirst ? -1 : 1;
    }
    if (achievement.id() == otherAchievement.id())
        return 0;
    const bool ascending = !achievement.rewardCollected;
    return (achievement.id() < otherAchievement.id()) == ascending ? -1 : 1;
}

int AchievementCompareUtils::CompareGroups(const AchievementGroup& group,
                                           const AchievementGroup& otherGroup) {
    return CompareAchievements(group.availableAchievement(), otherGroup.availableAchievement());
}

void AchievementCompareUtils::SortAchievements(std::vector<std::shared_ptr<Achievement>>& achievements) {
    // Everything before i is already placed. Entry i walks left while it compares as going before
    // its neighbour and stops at the first tie, which keeps equals in order. Entries must not be
    // null.
    for (std::size_t i = 1; i < achievements.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && CompareAchievements(*achievements[i], *achievements[j - 1]) < 0) --j;
        if (j != i) {
            // The copy keeps the achievement alive across the erase; j is below i, so erasing does
            // not shift it.
            auto moved = achievements[i];
            achievements.erase(achievements.begin() + static_cast<std::ptrdiff_t>(i));
            achievements.insert(achievements.begin() + static_cast<std::ptrdiff_t>(j), moved);
        }
    }
}
