#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta/achievements/Achievement.h"

// Achievements that advance on the same kind of message, in order; the first is the one on
// offer.
class AchievementGroup {
  public:
    std::vector<std::shared_ptr<Achievement>> achievements;

    // The first achievement; Halvorn::ArgumentOutOfRangeException on an empty group.
    Achievement& availableAchievement() const;
    const std::string& name() const { return availableAchievement().name(); }

    bool Supports(const IGameEventMessage& message) const;
    // Adds the message's progression to every member; answers the members whose progress grew,
    // each with its progress value before the message.
    std::map<Achievement*, int> TryProgress(const IGameEventMessage& message);
    void Reset();
};
