#pragma once

#include <memory>
#include <string>

#include "state/analytics/AnalyticsSuite.h"

class AnalyticsEventSettingsDescription;
class BuildSettings;
class IRequirementContext;
namespace Halvorn {
class IRoutineManager;
class ServiceLocator;
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn

// The analytics side of start-up and of the app's lifecycle. The launcher
// holds one for the life of the process: it builds the one suite over the
// build's platforms and starts it, registers that same suite in every new
// service locator (a restart starts nothing again), and forwards the account
// and pause events where the app shell raises them.
class AppAnalytics {
  public:
    AppAnalytics(const BuildSettings& settings, Halvorn::Time::IGameDateTime& gameDateTime,
                 Halvorn::IRoutineManager& routineManager, std::string applicationVersion);
    ~AppAnalytics();
    AppAnalytics(const AppAnalytics&) = delete;
    AppAnalytics& operator=(const AppAnalytics&) = delete;

    AnalyticsSuite& suite() { return *suite_; }

    // Registers the suite in the locator of this app start.
    void RegisterServices(Halvorn::ServiceLocator& serviceLocator);
    // The account is loaded: a sandbox account stops the analytics, then the
    // player's context and the balance data's settings apply.
    void OnUserReady(bool isSandboxAccount, IRequirementContext* requirementContext,
                     const AnalyticsEventSettingsDescription* settingsDescription);
    // A restart with a new account, or with an account the player selected.
    void OnSwitchToNewAccount();
    void OnSwitchAccount(const std::string& analyticsId);
    // The app goes to the background (or quits): the platforms write their
    // queues, and the preference file is saved at once so a kill loses none.
    void OnApplicationPause();
    void OnApplicationResume();
    // Quitting is a pause for analytics.
    void OnApplicationQuit() { OnApplicationPause(); }

  private:
    std::unique_ptr<AnalyticsSuite> suite_;
};
