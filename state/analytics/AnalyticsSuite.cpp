/*
 * Passes analytics events to the platforms in list order and manages the stored player id. Send
 * and SendUnmodified both ask the balance settings first; Send also stamps the version and runs
 * the listeners. Until SetContext supplies settings, events pass unchecked. Start hands the
 * platforms the id before a new player's first event goes out.
 */
#include "state/analytics/AnalyticsSuite.h"

#include "engine/random/Entropy.h"
#include "foundation/prefs/Prefs.h"
#include "state/analytics/AnalyticsEventSettingsDescription.h"

namespace {
AnalyticsSuite* processSuite = nullptr;
}  // namespace

AnalyticsSuite::AnalyticsSuite(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms,
                               std::string applicationVersion)
    : platforms_(std::move(platforms)), applicationVersion_(std::move(applicationVersion)) {}

AnalyticsSuite::~AnalyticsSuite() {
    // Destroying a suite that is not the registered one leaves the registration alone.
    if (processSuite == this)
        processSuite = nullptr;
}

AnalyticsSuite* AnalyticsSuite::ProcessSuite() {
    return processSuite;
}

void AnalyticsSuite::SetProcessSuite(AnalyticsSuite* suite) {
    processSuite = suite;
}

std::optional<std::string> AnalyticsSuite::analyticsId() const {
    return Prefs::GetString(PrefName::AnalyticsId);
}

void AnalyticsSuite::Start() {
    std::optional<std::string> id = analyticsId();
    const bool newPlayer = !id || id->empty();
    if (newPlayer) {
        id = engine::Entropy::NewGuid();
        Prefs::SetString(PrefName::AnalyticsId, *id);
    }
    // Platforms get the id before newPlayer reaches them; SendUnmodified keeps listeners and the
    // client version out of that event.
    for (const auto& platform : platforms_) platform->Start(*id);
    if (newPlayer) {
        AnalyticsEvent event(AnalyticsEventName::newPlayer);
        event.analyticsSuite(this);
        SendUnmodified(event);
    }
}

void AnalyticsSuite::Stop() {
    for (const auto& platform : platforms_) platform->Stop();
}

void AnalyticsSuite::SetContext(IRequirementContext* requirementContext,
                                const AnalyticsEventSettingsDescription* settingsDescription) {
    // Both are borrowed pointers, so the caller keeps them alive while the suite may still check
    // events.
    requirementContext_ = requirementContext;
    settingsDescription_ = settingsDescription;
}

void AnalyticsSuite::Send(AnalyticsEvent& analyticsEvent) {
    if (!ShouldSendAnalyticsEvent(analyticsEvent))
        return;
    analyticsEvent.AddParam(AnalyticsEventParameter::clientVersion, applicationVersion_);
    AnalyticsEventSendingEvent(analyticsEvent);
    // Checks the event a second time, because a listener may have added a parameter, such as
    // xpLevel 5, that a disabled entry matches.
    SendUnmodified(analyticsEvent);
}

void AnalyticsSuite::SendUnmodified(AnalyticsEvent& analyticsEvent) {
    if (!ShouldSendAnalyticsEvent(analyticsEvent))
        return;
    for (const auto& platform : platforms_) platform->Send(analyticsEvent);
}

bool AnalyticsSuite::ShouldSendAnalyticsEvent(const AnalyticsEvent& analyticsEvent) const {
    return !settingsDescription_ ||
           settingsDescription_->IsAnalyticsEventEnabled(analyticsEvent, requirementContext_);
}

void AnalyticsSuite::SwitchAccount(const std::string& userId) {
    // The old account's requirements stop counting here; they are not asked again until the next
    // SetContext supplies a context.
    requirementContext_ = nullptr;
    for (const auto& platform : platforms_) platform->SwitchAccount(userId);
    Prefs::SetString(PrefName::AnalyticsId, userId);
}

void AnalyticsSuite::SwitchToNewAccount() {
    SwitchAccount(engine::Entropy::NewGuid());
}

void AnalyticsSuite::OnApplicationPause() {
    for (const auto& platform : platforms_) platform->OnApplicationPause();
}

void AnalyticsSuite::OnApplicationResume() {
    for (const auto& platform : platforms_) platform->OnApplicationResume();
}
