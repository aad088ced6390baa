/*
 * Builds tutorialStep events from two pieces of static state: a stopwatch and a reference to a
 * TouchCounter that lives on its own game object. Start sets up both, each Create reads them and
 * begins a new interval, and Stop drops them. Create also works without Start, leaving out the
 * parameters whose source is absent.
 */
#include "tutorial/analytics/TutorialStepAnalyticsUtils.h"

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "shell/main/AppLauncher.h"
#include "tutorial/analytics/TouchCounter.h"
#include "tutorial/script/TutorialStepAnalytics.h"

namespace {

engine::Ref<TouchCounter>& Counter() {
    static engine::Ref<TouchCounter> counter;
    return counter;
}

}  // namespace

std::optional<engine::Stopwatch>& TutorialStepAnalyticsUtils::stopwatch() {
    static std::optional<engine::Stopwatch> watch;
    return watch;
}

TouchCounter* TutorialStepAnalyticsUtils::touchCounter() {
    return Counter().Get();
}

void TutorialStepAnalyticsUtils::Install() {
    TutorialStepAnalytics::Install([](TutorialAnalyticsStepName name) { return Create(name); }, &Start,
                                   &Stop);
}

std::unique_ptr<AnalyticsEvent> TutorialStepAnalyticsUtils::Create(TutorialAnalyticsStepName name) {
    return Create(engine::EnumMemberName(name));
}

void TutorialStepAnalyticsUtils::Start() {
    CreateStopWatch();
    StartTouchCounter();
}

void TutorialStepAnalyticsUtils::Stop() {
    DestroyStopWatch();
    StopTouchCounter();
}

void TutorialStepAnalyticsUtils::CreateStopWatch() {
    stopwatch() = engine::Stopwatch::StartNew();
}

void TutorialStepAnalyticsUtils::DestroyStopWatch() {
    stopwatch().reset();
}

void TutorialStepAnalyticsUtils::StartTouchCounter() {
    // A second Start keeps the existing counter and its count, while the stopwatch is replaced
    // every time.
    if (Counter().Get())
        return;
    engine::GameObject* object = engine::GameObject::Create("TouchCounter");
    engine::DontDestroyOnLoad(object);
    Counter() = engine::Ref<TouchCounter>(object->AddComponent<TouchCounter>());
}

void TutorialStepAnalyticsUtils::StopTouchCounter() {
    if (TouchCounter* counter = Counter().Get())
        engine::Destroy(counter->gameObject());
    // Emptied here so that touchCounter() is null right after Stop, whenever the destruction
    // itself takes effect.
    Counter() = {};
}

std::unique_ptr<AnalyticsEvent> TutorialStepAnalyticsUtils::Create(std::string_view stepName) {
    auto event = std::make_unique<AnalyticsEvent>(AnalyticsEventName::tutorialStep);
    event->AddParam(AnalyticsEventParameter::stepName, std::string(stepName));
    event->AddParam(AnalyticsEventParameter::firstSession, AppLauncher::isFirstLaunch());
    if (const auto& watch = stopwatch())
        event->AddParam(AnalyticsEventParameter::stepTime,
                        static_cast<float>(watch->Elapsed().TotalMilliseconds() / 1000.0));
    // Reading and zeroing go together, so a tap is reported by one event only.
    if (TouchCounter* counter = Counter().Get()) {
        event->AddParam(AnalyticsEventParameter::tapsSinceLastStep, counter->count);
        counter->count = 0;
    }
    // Must follow the reading of stepTime, which would otherwise be near zero. It also starts a
    // stopwatch where none ran, so the step after an untimed one carries a time.
    CreateStopWatch();
    return event;
}
