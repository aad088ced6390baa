#pragma once

#include <functional>
#include <memory>

#include "state/analytics/AnalyticsEvent.h"
#include "tutorial/script/TutorialAnalyticsStepName.h"

// How script steps make their analytics events, and what a script does to the step clock when
// it starts and when it is cleaned up. The analytics observers install the game's full forms
// (step time, taps since the last step); until they do, a step event is a bare tutorialStep
// event carrying its step name, and starting and stopping do nothing.
class TutorialStepAnalytics {
  public:
    using CreateEvent = std::function<std::unique_ptr<AnalyticsEvent>(TutorialAnalyticsStepName name)>;
    using Action = std::function<void()>;

    // Replaces the three forms; an empty one keeps the default.
    static void Install(CreateEvent create, Action start, Action stop);
    static void Reset();

    // The event of a step (never null).
    static std::unique_ptr<AnalyticsEvent> Create(TutorialAnalyticsStepName name);
    // A script started: the step clock and the touch counter start.
    static void Start();
    // A script was cleaned up: they stop.
    static void Stop();
};
