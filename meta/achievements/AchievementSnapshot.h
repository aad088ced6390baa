#pragma once

#include <string>

#include "meta/achievements/Achievement.h"

// A copy of an achievement's state for display; the texts and the target read through to the
// description.
class AchievementSnapshot {
  public:
    explicit AchievementSnapshot(const Achievement& achievement) { Update(achievement); }

    const Achievement* achievement = nullptr;
    int progressValue = 0;
    float percentCompleted = 0;
    bool isCompleted = false;
    std::string progress;

    int id() const { return achievement->id(); }
    const std::string& name() const { return achievement->name(); }
    std::string detailText() const { return achievement->description().detailText(); }
    int completeValue() const { return achievement->completeValue(); }

    void Update(const Achievement& source) {
        achievement = &source;
        progressValue = source.progressValue();
        percentCompleted = source.percentCompleted();
        isCompleted = source.isCompleted();
        progress = source.progress();
    }
};
