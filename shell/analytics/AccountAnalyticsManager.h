#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <string>

class AnalyticsEvent;
class AnalyticsSuite;
class IAccountManager;
class ILoginNode;
class LocalUser;
class SwitchAccountResultNode;
namespace Halvorn::Time {
class IGameDateTime;
}

// Ties analytics to the player's account: every event the suite sends carries the player's
// standing (id, level, balances, daily-reward timer), and account changes are reported:
// linking, switching, and restoring a switched account once the player signs in again with
// the platform of the switch. A pending restore waits in a preference across restarts.
class AccountAnalyticsManager {
  public:
    static constexpr const char* ACCOUNT_RESTORE_EVENT_KEY = "pendingRestore";

    // The switch a later sign-in may restore; stored as JSON with exactly these fields.
    struct RestoreAccountData {
        std::string platform;
        std::string platformId;
        std::string analyticsId;

        // Platform and its id always; the analytics id only when a user is given.
        bool Matches(const LocalUser* user, const ILoginNode& loginNode) const;
        std::string ToJson() const;
        // None for text that is not such an object.
        static std::optional<RestoreAccountData> FromJson(const std::string& text);
    };

    AccountAnalyticsManager(IAccountManager& accountManager, AnalyticsSuite& analyticsSuite,
                            Halvorn::Time::IGameDateTime* gameDateTime);
    ~AccountAnalyticsManager();
    AccountAnalyticsManager(const AccountAnalyticsManager&) = delete;
    AccountAnalyticsManager& operator=(const AccountAnalyticsManager&) = delete;

    // Removes the four subscriptions; safe to call twice.
    void Destroy();

    void AttachPlayerAnalyticsParams(AnalyticsEvent& analyticsEvent);
    static int GetCurrencyCount(const LocalUser& user, int currencyId);
    float GetDailyRewardTimer(const LocalUser& user) const;

    void TrySendRestoreEvent(LocalUser* user, std::shared_ptr<ILoginNode> loginNode);
    void SwitchedAccount(std::shared_ptr<ILoginNode> nextLoginNode,
                         std::shared_ptr<SwitchAccountResultNode> switchAccountResultNode, bool isBackedUp);
    void LinkedWithSocialPlatform(std::shared_ptr<ILoginNode> loginNode);
    void SendRestoreEvent(const RestoreAccountData& data);

  private:
    void Send(AnalyticsEvent& analyticsEvent);

    IAccountManager* accountManager_;
    engine::Ref<AnalyticsSuite> analyticsSuite_;
    Halvorn::Time::IGameDateTime* gameDateTime_;
    bool subscribed_ = false;
};
