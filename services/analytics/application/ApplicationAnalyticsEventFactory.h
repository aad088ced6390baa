#pragma once

#include <memory>
#include <string>

#include "state/analytics/AnalyticsEvent.h"

class GameplayAnalyticsObserver;
class LevelUpEventParams;
class LocalUser;
class RechargeableItemRefilledEventParams;

// Events of the app's life: launch, the player's standing, going to the background and back,
// level-ups.
class ApplicationAnalyticsEventFactory {
  public:
    using Event = std::unique_ptr<AnalyticsEvent>;

    static Event CreateGameLaunchSuccess();
    static Event CreateGameLaunchSuccess(float loadTime);
    static Event CreateGameAttributeUpdate(const LocalUser* localUser,
                                           const GameplayAnalyticsObserver& observer);
    static Event CreateBackgroundGame(const std::string& topViewName, const LocalUser* localUser,
                                      const GameplayAnalyticsObserver& observer);
    static Event CreateForegroundGame(const std::string& topViewName,
                                      const GameplayAnalyticsObserver& observer);
    static Event CreateLevelUpEvent(const GameplayAnalyticsObserver& observer,
                                    const LevelUpEventParams& params);
    // The screen and the board: what both background events start with.
    static void SetCommonBackgroundedGameParams(AnalyticsEvent& analyticsEvent,
                                                const std::string& topViewName,
                                                const GameplayAnalyticsObserver& observer);
};

// A bought energy refill.
class PurchasesAnalyticsEventFactory {
  public:
    static std::unique_ptr<AnalyticsEvent> CreateEnergyPurchasedEvent(
        const GameplayAnalyticsObserver& observer, const RechargeableItemRefilledEventParams& params);
};
