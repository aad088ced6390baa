/*
 * Owns the analytics suite and passes start-up, account and lifecycle events on to it. The
 * constructor asks for the build's platforms, hands them to the suite, publishes the suite
 * process-wide and starts it. Service locators get a plain pointer to that suite, so this object
 * must outlive their use of it.
 */
#include "shell/analytics/AppAnalytics.h"

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/analytics/AnalyticsPlatforms.h"

AppAnalytics::AppAnalytics(const BuildSettings& settings, Halvorn::Time::IGameDateTime& gameDateTime,
                           Halvorn::IRoutineManager& routineManager, std::string applicationVersion)
    : suite_(std::make_unique<AnalyticsSuite>(
          AnalyticsPlatforms::GetAnalyticsPlatforms(settings, gameDateTime, routineManager),
          std::move(applicationVersion))) {
    // Set before Start, so code running during the start already finds the suite.
    AnalyticsSuite::SetProcessSuite(suite_.get());
    suite_->Start();
}

AppAnalytics::~AppAnalytics() {
    // A later instance may have published its own suite, which must stay in place.
    if (AnalyticsSuite::ProcessSuite() == suite_.get())
        AnalyticsSuite::SetProcessSuite(nullptr);
}

void AppAnalytics::RegisterServices(Halvorn::ServiceLocator& serviceLocator) {
    serviceLocator.Register(suite_.get());
}

void AppAnalytics::OnUserReady(bool isSandboxAccount, IRequirementContext* requirementContext,
                               const AnalyticsEventSettingsDescription* settingsDescription) {
    if (isSandboxAccount)
        suite_->Stop();
    suite_->SetContext(requirementContext, settingsDescription);
}

void AppAnalytics::OnSwitchToNewAccount() {
    suite_->SwitchToNewAccount();
}

void AppAnalytics::OnSwitchAccount(const std::string& analyticsId) {
    suite_->SwitchAccount(analyticsId);
}

void AppAnalytics::OnApplicationPause() {
    suite_->OnApplicationPause();
    // Must follow the suite's pause, or the file would lack the queues just written.
    if (const auto error = engine::PlayerPrefs::Save())
        engine::Log::Error("The analytics queue could not be kept: " + error.message, "AppAnalytics");
}

void AppAnalytics::OnApplicationResume() {
    suite_->OnApplicationResume();
}
