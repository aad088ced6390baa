#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class AnalyticsSuite;
class ApplicationBackgroundedEventArgs;
class EventBus;
class GameplayAnalyticsObserver;
class LevelUpEventArgs;
class LocalUser;
class MainController;
class RechargeableItemRefilledEventArgs;
class UserReadyEventArgs;
class ViewManager;
namespace engine {
class Object;
}

// Reports the app's launch, its trips to the background and back, the player's arrival,
// bought energy refills and level-ups. It sits on the persistent object of the gameplay
// observer, whose board state the background and level-up events carry.
class ApplicationAnalyticsObserver : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    static constexpr const char* NO_CURRENT_VIEW = "NoCurrentView";

    // A later start injects again: the previous start's subscriptions go first.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    void OnDestroy() override;
    // Lets go of the services of a start that is ending.
    void ReleaseServices();

    // The top view's object name without "(Clone)", or NoCurrentView.
    std::string TopViewName() const;
    const LocalUser* localUser() const { return localUser_.get(); }

  private:
    void Unsubscribe();
    void Send(std::unique_ptr<class AnalyticsEvent> analyticsEvent);
    void OnApplicationBackgrounded(engine::Object*, const ApplicationBackgroundedEventArgs& args);
    void OnUserReady(engine::Object*, const UserReadyEventArgs& args);
    void OnRechargeableItemRefilled(engine::Object*, const RechargeableItemRefilledEventArgs& args);
    void OnLevelUp(engine::Object*, const LevelUpEventArgs& args);

    AnalyticsSuite* analyticsSuite_ = nullptr;
    engine::Ref<EventBus> eventBus_;  // weak: at a tear-down the bus can go first
    engine::Ref<ViewManager> viewManager_;
    MainController* mainController_ = nullptr;
    GameplayAnalyticsObserver* gameplayAnalytics_ = nullptr;
    std::shared_ptr<LocalUser> localUser_;
};
