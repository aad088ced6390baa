/*
 * Builds the main menu's controllers, registers them and the scene's rewardlet managers in the
 * service locator, and takes them out again when the services are uninstalled. InstallServices
 * runs the base installation, fetches the app's services, builds the controllers and records each
 * registered pointer in installed_, the list UninstallServices walks. The validation commands are
 * added and removed by the same pair of methods. OnEnable and OnDisable use the flow stack fetched
 * during the install, so before it they do nothing.
 */
#include "meta/scenes/MainMenuSceneContext.h"

#include "board/recharges/RechargeableComponentController.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/utils/AssetReferenceExtensions.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/areas/MetaCommands.h"
#include "meta/areas/SiteController.h"
#include "meta/daily/DailyRewards.h"
#include "meta/flows/MainMenuFlowController.h"
#include "meta/rewardlets/ConsumableRewardletsManager.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/rewardlets/OrdersRewardletsManager.h"
#include "meta/rewardlets/RewardsQueue.h"
#include "shell/flows/FlowStack.h"
#include "state/accounts/IAccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ChestItemDescription.h"

MainMenuSceneContext::MainMenuSceneContext() = default;
MainMenuSceneContext::~MainMenuSceneContext() = default;

MainMenuSceneContext* MainMenuSceneContext::AddTo(engine::GameObject& sceneRoot) {
    engine::GameObject* managers = engine::GameObject::Create("Rewardlets", &sceneRoot);
    auto* home = managers->AddComponent<MainMenuRewardletsManager>();
    home->timeBetweenRewardlets = 0.25f;
    // The context wakes first (it is on the root), so the managers are in place before it.
    auto* context = sceneRoot.AddComponent<MainMenuSceneContext>();
    // The three references are filled after AddComponent has returned. InstallServices reads them,
    // so it has to run later than these lines for the managers to be registered; a reference that
    // is still null is skipped there.
    context->rewardletsManager = home;
    context->ordersRewardletsManager = managers->AddComponent<OrdersRewardletsManager>();
    context->consumableRewardletsManager = managers->AddComponent<ConsumableRewardletsManager>();
    return context;
}

void MainMenuSceneContext::InstallServices() {
    // 1. The base installation, the town, and the app's services the scene stands on.
    SceneContext::InstallServices();
    Halvorn::ServiceLocator& locator = *serviceLocator();
    // Without a valid reference the town stays null, and AreaGroupController is built with that
    // null.
    townDescription_ = townDescriptionReference.RuntimeKeyIsValid()
                           ? AssetUtils::LoadReference<TownDescription>(&townDescriptionReference)
                           : nullptr;
    flowStack_ = locator.GetService<FlowStack>();
    accountManager_ = locator.GetService<IAccountManager>();
    eventBus_ = locator.GetService<EventBus>();

    // 2. The meta game's controllers over the signed-in player.
    LocalUser* user = accountManager_->localUserShared().get();
    areaController_ = std::make_unique<AreaController>(user, eventBus_);
    // Takes the raw AreaController pointer, so that controller is built first. It is also declared
    // first in the class, which means it is destroyed after the group controller that points to
    // it.
    areaGroupController_ =
        std::make_unique<AreaGroupController>(townDescription_, user, areaController_.get());
    siteController_ = std::make_unique<SiteController>(user, eventBus_);

    // 3. The rewards queue and the rewardlet managers.
    rewardsQueue_ = std::make_unique<RewardsQueue>();
    // The managers go out with the scene, perhaps before the context: remember what was registered.
    installed_ = {areaController_.get(),
                  areaGroupController_.get(),
                  siteController_.get(),
                  rewardsQueue_.get(),
                  rewardletsManager.Get(),
                  ordersRewardletsManager.Get(),
                  consumableRewardletsManager.Get()};
    for (engine::Object* service : installed_)
        if (service)
            locator.Register(service);

    // 4. The meta game's commands.
    validationService_ = locator.GetService<IValidationService>();
    // Each command registered here has its matching UnregisterCommand in UninstallServices; a new
    // one needs a line in both places.
    validationService_->RegisterCommand<UnlockAreaGroupValidationCommand>();
    validationService_->RegisterCommand<CompleteAreaGroupValidationCommand>();
    validationService_->RegisterCommand<CompleteMetaTaskValidationCommand>();
    validationService_->RegisterCommand<MarkMetaTaskAsSeenValidationCommand>();
    validationService_->RegisterCommand<RedeemDailyRewardsValidationCommand>();

    // 5. The daily chest, over the recharges of the app. Content without the chest loses the
    // daily reward, not the main menu.
    auto* descriptions = locator.GetService<Halvorn::Descriptions::IDescriptionDatabase>();
    // The lookup returns null when the content lacks the chest. Then dailyRewardsController_ stays
    // null, which the uninstall checks before it stops the listening.
    if (descriptions->FindDescription<ChestItemDescription>(ItemIdConstants::DAILY_REWARDS_CHEST_ID)) {
        dailyRewardsController_ = std::make_unique<DailyRewardsController>(
            eventBus_, locator.GetServiceOrDefault<RechargeableComponentController>(), accountManager_,
            validationService_, descriptions);
        locator.Register(dailyRewardsController_.get());
        // Added to the list by hand, since the loop above has already run; without this the
        // uninstall would leave it registered.
        installed_.push_back(dailyRewardsController_.get());
        dailyRewardsController_->StartListening();
    } else {
        engine::Log::Error("The content has no daily chest " +
                           std::to_string(ItemIdConstants::DAILY_REWARDS_CHEST_ID) + ": no daily reward.");
    }
}

void MainMenuSceneContext::UninstallServices() {
    // Listening stops while the controller's services are still registered. The object itself
    // lives on in its unique_ptr until the context is destroyed or installs again.
    if (dailyRewardsController_)
        dailyRewardsController_->StopListening();
    SceneContext::UninstallServices();
    for (engine::Object* service : installed_)
        if (service)
            serviceLocator()->Unregister(service);
    // Emptied so that a second uninstall finds no pointers to unregister.
    installed_.clear();
    // Null when the install never reached the commands, or when an earlier uninstall has already
    // removed them.
    if (validationService_) {
        validationService_->UnregisterCommand<UnlockAreaGroupValidationCommand>();
        validationService_->UnregisterCommand<CompleteAreaGroupValidationCommand>();
        validationService_->UnregisterCommand<CompleteMetaTaskValidationCommand>();
        validationService_->UnregisterCommand<MarkMetaTaskAsSeenValidationCommand>();
        validationService_->UnregisterCommand<RedeemDailyRewardsValidationCommand>();
    }
    validationService_ = nullptr;
}

// AddTo does not set flowController, so a scene built with it alone pushes nothing.
void MainMenuSceneContext::OnEnable() {
    if (MainMenuFlowController* flow = flowController.Get(); flow && flowStack_)
        flowStack_->Push(flow->flowHandle());
}

void MainMenuSceneContext::OnDisable() {
    // Only its own flow: a scene left from the board leaves the stack to the next start.
    if (MainMenuFlowController* flow = flowController.Get(); flow && flowStack_ && flow->IsTopOf(*flowStack_))
        flowStack_->Pop();
}
