#include "meta/scenes/MainMenuSceneContext.h"

#include "engine/scene/GameObject.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/rewardlets/ConsumableRewardletsManager.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/rewardlets/OrdersRewardletsManager.h"
#include "meta/rewardlets/RewardsQueue.h"

MainMenuSceneContext::MainMenuSceneContext() = default;
MainMenuSceneContext::~MainMenuSceneContext() = default;

MainMenuSceneContext* MainMenuSceneContext::AddTo(engine::GameObject& sceneRoot) {
    engine::GameObject* managers = engine::GameObject::Create("Rewardlets", &sceneRoot);
    auto* home = managers->AddComponent<MainMenuRewardletsManager>();
    home->timeBetweenRewardlets = 0.25f;
    // The context wakes first (it is on the root), so the managers are in place before it.
    auto* context = sceneRoot.AddComponent<MainMenuSceneContext>();
    context->rewardletsManager = home;
    context->ordersRewardletsManager = managers->AddComponent<OrdersRewardletsManager>();
    context->consumableRewardletsManager = managers->AddComponent<ConsumableRewardletsManager>();
    return context;
}

void MainMenuSceneContext::InstallServices() {
    SceneContext::InstallServices();
    rewardsQueue_ = std::make_unique<RewardsQueue>();
    // The managers go out with the scene, perhaps before the context: remember what was registered.
    installed_ = {rewardsQueue_.get(), rewardletsManager.Get(), ordersRewardletsManager.Get(),
                  consumableRewardletsManager.Get()};
    for (engine::Object* service : installed_)
        if (service)
            serviceLocator()->Register(service);
}

void MainMenuSceneContext::UninstallServices() {
    SceneContext::UninstallServices();
    for (engine::Object* service : installed_)
        if (service)
            serviceLocator()->Unregister(service);
    installed_.clear();
}
