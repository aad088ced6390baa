#pragma once

#include <memory>
#include <vector>

class Achievement;
class AchievementGroup;

// The order in which achievements are listed. Its third and fourth rules look at the first
// argument only, so it is not a strict weak ordering (two achievements can each come first):
// never give it to std::sort, which may then read outside the range. Sort lists with
// SortAchievements.
struct AchievementCompareUtils {
    // Negative when the first goes first: collectable ones first; then those whose reward is
    // not collected; then by percentCompleted, higher first unless the first is completed; then
    // by id, ascending unless the first's reward is collected.
    static int CompareAchievements(const Achievement& achievement, const Achievement& otherAchievement);
    // Compares the groups' available achievements.
    static int CompareGroups(const AchievementGroup& group, const AchievementGroup& otherGroup);
    // A stable insertion sort by CompareAchievements: well defined for any comparator, and lists
    // of achievements are short.
    static void SortAchievements(std::vector<std::shared_ptr<Achievement>>& achievements);
};
