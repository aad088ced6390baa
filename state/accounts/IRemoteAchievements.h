#pragma once

#include <string>

#include "engine/core/Event.h"

class Achievement;

// The player's achievement progress on a phone's game service: loaded for a
// signed-in player, then reported achievement by achievement.
class IRemoteAchievements {
  public:
    virtual ~IRemoteAchievements() = default;

    // (success, the achievements that finished loading).
    engine::Event<bool, IRemoteAchievements*> achievementsLoaded;

    virtual bool ready() const = 0;
    virtual void LoadAchievements(const std::string& userId) = 0;
    virtual void ReportProgress(const Achievement& achievement) = 0;
    virtual void ResetAllAchievements() = 0;
};
