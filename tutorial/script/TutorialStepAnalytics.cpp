/*
 * Keeps one process-wide set of replaceable functions and falls back to a plain event, or to doing
 * nothing, where a function is empty.
 */
#include "tutorial/script/TutorialStepAnalytics.h"

#include <string>

namespace {

struct Forms {
    TutorialStepAnalytics::CreateEvent create;
    TutorialStepAnalytics::Action start;
    TutorialStepAnalytics::Action stop;
};

// Built on first use, so it is ready even for a call made during static initialization.
Forms& Installed() {
    static Forms forms;
    return forms;
}

}  // namespace

void TutorialStepAnalytics::Install(CreateEvent create, Action start, Action stop) {
    Installed() = Forms{std::move(create), std::move(start), std::move(stop)};
}

void TutorialStepAnalytics::Reset() {
    Installed() = Forms{};
}

std::unique_ptr<AnalyticsEvent> TutorialStepAnalytics::Create(TutorialAnalyticsStepName name) {
    // An installed function may return null for a step; the plain event below then takes its
    // place.
    if (const auto& create = Installed().create)
        if (auto event = create(name))
            return event;
    auto event = std::make_unique<AnalyticsEvent>(AnalyticsEventName::tutorialStep);
    event->AddParam(AnalyticsEventParameter::stepName, std::string(engine::EnumMemberName(name)));
    return event;
}

void TutorialStepAnalytics::Start() {
    if (const auto& start = Installed().start)
        start();
}

void TutorialStepAnalytics::Stop() {
    if (const auto& stop = Installed().stop)
        stop();
}
