#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/assets/content/AssetReference.h"
#include "shell/scenes/SceneContext.h"

namespace engine {
class GameObject;
}
class AreaController;
class AreaGroupController;
class ConsumableRewardletsManager;
class DailyRewardsController;
class EventBus;
class FlowStack;
class IAccountManager;
class IValidationService;
class MainMenuFlowController;
class MainMenuRewardletsManager;
class OrdersRewardletsManager;
class RewardsQueue;
class SiteController;
class TownDescription;

// The services of the main-menu scene, registered for the scene's lifetime:
// the area, area-group and site controllers over the town, the rewards queue
// and the three rewardlet managers placed in the scene, the meta game's
// commands and the daily chest's controller. Enabled, it puts the main-menu flow at the bottom of the flow
// stack.
class MainMenuSceneContext : public SceneContext {
  public:
    MainMenuSceneContext();
    ~MainMenuSceneContext() override;

    Halvorn::AssetManagement::AssetReference townDescriptionReference;
    engine::Ref<MainMenuFlowController> flowController;
    // Scene components, set where the scene is built.
    engine::Ref<MainMenuRewardletsManager> rewardletsManager;
    engine::Ref<OrdersRewardletsManager> ordersRewardletsManager;
    engine::Ref<ConsumableRewardletsManager> consumableRewardletsManager;

    RewardsQueue* rewardsQueue() const { return rewardsQueue_.get(); }
    AreaController* areaController() const { return areaController_.get(); }
    AreaGroupController* areaGroupController() const { return areaGroupController_.get(); }
    SiteController* siteController() const { return siteController_.get(); }
    const TownDescription* townDescription() const { return townDescription_; }
    DailyRewardsController* dailyRewardsController() const { return dailyRewardsController_.get(); }

    // Puts the context on the scene's root with the three managers on a child "Rewardlets"
    // (home icons one every quarter second), as the main-menu scene is built.
    static MainMenuSceneContext* AddTo(engine::GameObject& sceneRoot);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void InstallServices() override;
    void UninstallServices() override;

  private:
    const TownDescription* townDescription_ = nullptr;
    FlowStack* flowStack_ = nullptr;
    IAccountManager* accountManager_ = nullptr;
    EventBus* eventBus_ = nullptr;
    IValidationService* validationService_ = nullptr;
    std::unique_ptr<AreaController> areaController_;
    std::unique_ptr<AreaGroupController> areaGroupController_;
    std::unique_ptr<SiteController> siteController_;
    std::unique_ptr<RewardsQueue> rewardsQueue_;
    std::unique_ptr<DailyRewardsController> dailyRewardsController_;
    std::vector<engine::Object*> installed_;
};
