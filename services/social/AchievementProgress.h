#pragma once

#include <functional>
#include <string>

// One achievement report waiting for the Google Play adapter's list of achievements.
struct AchievementProgress {
    std::string achievementId;
    // A percentage, 0 to 100.
    double progress = 0;
    std::function<void(bool success)> callback;
};
