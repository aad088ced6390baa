/*
 * Derives an achievement's detail text key from its name and ranks descriptions by the progress
 * they need.
 */
#include "meta/achievements/AchievementDescription.h"

#include "foundation/util/TextFormat.h"

std::string AchievementDescription::detailText() const {
    return TextFormat::Format("{0}_description", {name});
}

int AchievementDescription::CompareTo(const AchievementDescription& other) const {
    // Comparing instead of subtracting avoids integer overflow.
    return completeValue < other.completeValue ? -1 : completeValue > other.completeValue ? 1 : 0;
}
