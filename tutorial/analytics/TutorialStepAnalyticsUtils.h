#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/time/Stopwatch.h"
#include "state/analytics/AnalyticsEvent.h"
#include "tutorial/script/TutorialAnalyticsStepName.h"

class TouchCounter;

// Times tutorial steps and counts the taps between them: each tutorialStep event carries the
// seconds since the previous one (or since the script started) and the taps in between.
class TutorialStepAnalyticsUtils {
  public:
    // A script starts: a new stopwatch, and a touch counter unless one exists.
    static void Start();
    // A script cleans up: the stopwatch and the touch counter go.
    static void Stop();
    // The tutorialStep event of a step, by the step's wire name; restarts the stopwatch.
    static std::unique_ptr<AnalyticsEvent> Create(std::string_view stepName);
    static std::unique_ptr<AnalyticsEvent> Create(TutorialAnalyticsStepName name);
    // Makes these the forms the script steps and the script manager use.
    static void Install();
    static void CreateStopWatch();
    static void StartTouchCounter();
    static void DestroyStopWatch();
    static void StopTouchCounter();

    static bool hasStopwatch() { return stopwatch().has_value(); }
    static TouchCounter* touchCounter();

  private:
    static std::optional<engine::Stopwatch>& stopwatch();
};
