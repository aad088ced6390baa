#pragma once

#include <functional>
#include <string>

#include "foundation/prefs/Prefs.h"
#include "shell/build/GameQuality.h"

// The preference keys of the quality level: read, store and apply the player's
// choice, and name it in analytics events.
class GameQualityPrefs {
  public:
    static bool HasSetGameQuality() { return Prefs::HasKey(PrefName::GameQuality); }
    // Medium when absent or when the stored number is not a quality level.
    static GameQuality GetGameQuality() {
        const int stored = Prefs::GetInt(PrefName::GameQuality, static_cast<int>(GameQuality::Medium));
        return IsGameQuality(stored) ? static_cast<GameQuality>(stored) : GameQuality::Medium;
    }
    // Stores the level, then lets the launcher apply it (see qualityRefresh).
    static void SetGameQuality(GameQuality quality) {
        Prefs::SetInt(PrefName::GameQuality, static_cast<int>(quality));
        if (QualityRefresh())
            QualityRefresh()();
    }
    // What SetGameQuality runs after storing: the launcher's quality refresh,
    // installed by the launcher when it starts. Empty: nothing runs.
    static std::function<void()>& QualityRefresh() {
        static std::function<void()> refresh;
        return refresh;
    }

    // Adds the parameter `graphics` with the current quality's name to an
    // analytics event (anything with AddParam(AnalyticsEventParameter, text)).
    template <class TAnalyticsEvent, class TParameter>
    static void AddGameQualityAnalyticsParam(TAnalyticsEvent& analyticsEvent, TParameter graphicsParameter) {
        analyticsEvent.AddParam(graphicsParameter, std::string(GameQualityName(GetGameQuality())));
    }
};
