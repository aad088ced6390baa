/*
 * Turns bus notifications into analytics events and passes them to the AnalyticsSuite found
 * through the locator. AssignServices attaches the handlers, Awake finds the gameplay observer on
 * the same object, and the handlers then combine their arguments with that observer's board state
 * in a factory call. Until gameplayAnalytics_ is found the handlers send nothing, and without a
 * suite Send drops the event. Unsubscribe is shared by injection, release and destruction, so it
 * has to cope with being called repeatedly.
 */
#include "services/analytics/application/ApplicationAnalyticsObserver.h"

#include <cmath>

#include "board/recharges/RechargeCommands.h"
#include "engine/scene/GameObject.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/level/LevelUpEventArgs.h"
#include "services/analytics/application/ApplicationAnalyticsEventFactory.h"
#include "services/analytics/application/ApplicationEventParams.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "shell/main/ApplicationBackgroundedEventArgs.h"
#include "shell/main/MainController.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ResourceReward.h"
#include "state/services/UserManager.h"
#include "ui/analytics/UIAnalyticsEventTrigger.h"
#include "ui/views/View.h"
#include "ui/views/ViewManager.h"

void ApplicationAnalyticsObserver::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    // Has to come before eventBus_ is overwritten, because the old subscriptions can be removed
    // only through the bus they were made on.
    Unsubscribe();
    analyticsSuite_ = serviceLocator.GetServiceOrDefault<AnalyticsSuite>();
    eventBus_ = serviceLocator.GetServiceOrDefault<EventBus>();
    viewManager_ = serviceLocator.GetServiceOrDefault<ViewManager>();
    mainController_ = serviceLocator.GetServiceOrDefault<MainController>();
    // A missing bus is accepted: the observer then hears nothing but can still send the launch
    // event.
    if (eventBus_) {
        eventBus_->Subscribe(this, &ApplicationAnalyticsObserver::OnApplicationBackgrounded);
        eventBus_->Subscribe(this, &ApplicationAnalyticsObserver::OnUserReady);
        eventBus_->Subscribe(this, &ApplicationAnalyticsObserver::OnRechargeableItemRefilled);
        eventBus_->Subscribe(this, &ApplicationAnalyticsObserver::OnLevelUp);
    }
}

void ApplicationAnalyticsObserver::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    gameplayAnalytics_ = GetComponent<GameplayAnalyticsObserver>();
    // Send drops the event while analyticsSuite_ is null, so the launch is reported only if
    // AssignServices has already run.
    Send(ApplicationAnalyticsEventFactory::CreateGameLaunchSuccess());
}

void ApplicationAnalyticsObserver::OnDestroy() {
    Unsubscribe();
}

void ApplicationAnalyticsObserver::ReleaseServices() {
    Unsubscribe();
    analyticsSuite_ = nullptr;
    viewManager_ = nullptr;
    mainController_ = nullptr;
}

// Mirrors the subscriptions in AssignServices; a handler added there needs its counterpart here.
void ApplicationAnalyticsObserver::Unsubscribe() {
    if (!eventBus_)
        return;
    eventBus_->Unsubscribe(this, &ApplicationAnalyticsObserver::OnApplicationBackgrounded);
    eventBus_->Unsubscribe(this, &ApplicationAnalyticsObserver::OnUserReady);
    eventBus_->Unsubscribe(this, &ApplicationAnalyticsObserver::OnRechargeableItemRefilled);
    eventBus_->Unsubscribe(this, &ApplicationAnalyticsObserver::OnLevelUp);
    // Clearing the reference makes a second call return at once, as when OnDestroy follows
    // ReleaseServices.
    eventBus_ = nullptr;
}

void ApplicationAnalyticsObserver::Send(std::unique_ptr<AnalyticsEvent> analyticsEvent) {
    if (analyticsEvent && analyticsSuite_)
        analyticsSuite_->Send(*analyticsEvent);
}

std::string ApplicationAnalyticsObserver::TopViewName() const {
    View* top = viewManager_ ? viewManager_->GetTopCurrentView() : nullptr;
    // The view may exist without a game object, and the screen name is read from that object, so
    // both are tested.
    if (!top || !top->gameObject())
        return NO_CURRENT_VIEW;
    return UIAnalyticsEventTrigger::ScreenName(*top->gameObject());
}

void ApplicationAnalyticsObserver::OnUserReady(engine::Object*, const UserReadyEventArgs& args) {
    // Stored even when no gameplay observer is present, since localUser() and later background
    // events read it.
    localUser_ = args.localUser();
    if (gameplayAnalytics_)
        Send(ApplicationAnalyticsEventFactory::CreateGameAttributeUpdate(localUser_.get(),
                                                                         *gameplayAnalytics_));
}

void ApplicationAnalyticsObserver::OnApplicationBackgrounded(engine::Object*,
                                                             const ApplicationBackgroundedEventArgs& args) {
    if (!gameplayAnalytics_)
        return;
    const std::string top = TopViewName();
    if (args.pause()) {
        // Going to the background sends two events, the second being a fresh attribute snapshot;
        // coming back sends one.
        Send(ApplicationAnalyticsEventFactory::CreateBackgroundGame(top, localUser_.get(),
                                                                    *gameplayAnalytics_));
        Send(ApplicationAnalyticsEventFactory::CreateGameAttributeUpdate(localUser_.get(),
                                                                         *gameplayAnalytics_));
    } else {
        Send(ApplicationAnalyticsEventFactory::CreateForegroundGame(top, *gameplayAnalytics_));
    }
}

void ApplicationAnalyticsObserver::OnRechargeableItemRefilled(engine::Object*,
                                                              const RechargeableItemRefilledEventArgs& args) {
    const ItemDescription* refilled = args.item ? args.item->itemDescription() : nullptr;
    // Other rechargeable items raise the same event, so anything but energy is filtered out here,
    // as is an event without an item or description.
    if (!gameplayAnalytics_ || !refilled || refilled->id != ItemIdConstants::ENERGY_ID)
        return;
    RechargeableItemRefilledEventParams params;
    // Rounds to the nearest second where a bare cast would cut off: 59.8 gives 60, not 59. Exact
    // halves go to the even neighbour, so 2.5 gives 2.
    params.secondsTillNextEnergy = static_cast<int>(std::nearbyint(args.timeToNext));
    params.costs = args.deductedCosts;
    params.reward = args.refillReward;
    Send(PurchasesAnalyticsEventFactory::CreateEnergyPurchasedEvent(*gameplayAnalytics_, params));
}

void ApplicationAnalyticsObserver::OnLevelUp(engine::Object*, const LevelUpEventArgs& args) {
    if (!gameplayAnalytics_)
        return;
    LevelUpEventParams params;
    params.levelProgress = args.progressToNextLevel;
    params.rewards = args.rewards;
    params.cost = args.cost;
    Send(ApplicationAnalyticsEventFactory::CreateLevelUpEvent(*gameplayAnalytics_, params));
}
