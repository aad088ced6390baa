#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "shell/scenes/SceneContext.h"

namespace engine {
class GameObject;
}
class ConsumableRewardletsManager;
class MainMenuRewardletsManager;
class OrdersRewardletsManager;
class RewardsQueue;

// The services of the main-menu scene, registered for the scene's lifetime: the rewards queue
// and the three rewardlet managers placed in the scene.
class MainMenuSceneContext : public SceneContext {
  public:
    MainMenuSceneContext();
    ~MainMenuSceneContext() override;

    // Scene components, set where the scene is built.
    engine::Ref<MainMenuRewardletsManager> rewardletsManager;
    engine::Ref<OrdersRewardletsManager> ordersRewardletsManager;
    engine::Ref<ConsumableRewardletsManager> consumableRewardletsManager;

    RewardsQueue* rewardsQueue() const { return rewardsQueue_.get(); }

    // Puts the context on the scene's root with the three managers on a child "Rewardlets"
    // (home icons one every quarter second), as the main-menu scene is built.
    static MainMenuSceneContext* AddTo(engine::GameObject& sceneRoot);

  protected:
    void InstallServices() override;
    void UninstallServices() override;

  private:
    std::unique_ptr<RewardsQueue> rewardsQueue_;
    std::vector<engine::Object*> installed_;
};
