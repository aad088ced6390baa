#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "state/analytics/AnalyticsEvent.h"
#include "state/analytics/IAnalyticsPlatform.h"

class AnalyticsEventSettingsDescription;
class IRequirementContext;

// The one hub through which analytics events leave the game: it checks each
// event against the balance data's switches, stamps the client version, lets
// listeners add the player's standing parameters and hands the event to every
// platform. Built once per process by start-up and registered as a service.
class AnalyticsSuite : public engine::Object {
  public:
    AnalyticsSuite(std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms,
                   std::string applicationVersion);
    ~AnalyticsSuite() override;

    // Raised by Send for each event it lets through, before the platforms
    // see it; listeners may add parameters.
    engine::Event<AnalyticsEvent&> AnalyticsEventSendingEvent;

    const std::vector<std::shared_ptr<IAnalyticsPlatform>>& platforms() const { return platforms_; }
    const std::string& applicationVersion() const { return applicationVersion_; }
    IRequirementContext* requirementContext() const { return requirementContext_; }
    const AnalyticsEventSettingsDescription* settingsDescription() const { return settingsDescription_; }
    // The id stored in the preference AnalyticsId; none when none is stored.
    std::optional<std::string> analyticsId() const;

    // Opens the analytics identity (a new one on a first launch), starts the
    // platforms, and for a new player sends newPlayer.
    void Start();
    void Stop();
    // From now on the settings and the player's requirement context decide.
    void SetContext(IRequirementContext* requirementContext,
                    const AnalyticsEventSettingsDescription* settingsDescription);
    // The full path: the enable check, the client version, the listeners, the platforms.
    void Send(AnalyticsEvent& analyticsEvent);
    // The enable check and the platforms only.
    void SendUnmodified(AnalyticsEvent& analyticsEvent);
    // Drops the requirement context (the settings stay), switches every
    // platform and stores the id.
    void SwitchAccount(const std::string& userId);
    void SwitchToNewAccount();
    void OnApplicationPause();
    void OnApplicationResume();

    bool ShouldSendAnalyticsEvent(const AnalyticsEvent& analyticsEvent) const;

    // The suite start-up built for this process, for senders that have no
    // suite at hand (the error helper). Null before start-up and after the
    // suite is gone.
    static AnalyticsSuite* ProcessSuite();
    static void SetProcessSuite(AnalyticsSuite* suite);

  private:
    std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms_;
    std::string applicationVersion_;
    IRequirementContext* requirementContext_ = nullptr;
    const AnalyticsEventSettingsDescription* settingsDescription_ = nullptr;
};
