#include "content/meta/MainMenuScene.h"

#include "engine/scene/GameObject.h"
#include "meta/flows/GameFlowController.h"
#include "meta/flows/MainMenuFlowController.h"
#include "meta/flows/TaskCompleteFlowController.h"
#include "meta/scenes/MainMenuSceneContext.h"
#include "meta/templates/MetaViewTemplates.h"
#include "ui/templates/BuiltInViewTemplates.h"

namespace {

using Reference = Halvorn::AssetManagement::AssetReference;

void WireMainMenuFlow(MainMenuFlowController& flow) {
    flow.townDescriptionReference = Reference(MainMenuScene::kTown);
    flow.initialAreaGroupReference = Reference(MainMenuScene::kInitialAreaGroup);
    flow.homeViewReference = Reference(MetaViewTemplates::kHomeView);
    flow.tasksViewReference = Reference(MetaViewTemplates::kMetaTasksView);
    flow.roomsViewReference = Reference(MetaViewTemplates::kMetaRoomsView);
    flow.townViewReference = Reference(MetaViewTemplates::kTownView);
    flow.notEnoughStarsViewReference = Reference(MetaViewTemplates::kNotEnoughStarsConfirmationView);
    flow.areaGroupUnlockedViewReference = Reference(MetaViewTemplates::kAreaGroupUnlockedView);
    flow.areaUnlockedViewReference = Reference(MetaViewTemplates::kAreaUnlockedView);
    flow.rewardsViewReference = Reference(MetaViewTemplates::kAreaRewardsView);
    flow.areaGroupRewardsViewReference = Reference(MetaViewTemplates::kAreaRewardsView);
    flow.previewAreaGroupReference = Reference(MetaViewTemplates::kPreviewAreaGroupView);
    flow.appQuitViewReference = Reference(BuiltInViewTemplates::kQuitConfirmationOverlay);
}

}  // namespace

void BuildMainMenuScene(engine::Scene&) {
    // Built inactive: the context wakes with every flow in place and wired.
    engine::GameObject* root = engine::GameObject::Create("MainMenu");
    root->SetActive(false);
    engine::GameObject* flows = engine::GameObject::Create("Flows", root);
    auto* mainFlow = flows->AddComponent<MainMenuFlowController>();
    auto* gameFlow = flows->AddComponent<GameFlowController>();
    auto* taskCompleteFlow = flows->AddComponent<TaskCompleteFlowController>();
    WireMainMenuFlow(*mainFlow);
    mainFlow->gameFlow = gameFlow;
    mainFlow->taskCompleteFlow = taskCompleteFlow;
    gameFlow->gameViewReference = Reference(MainMenuScene::kGameView);
    gameFlow->taskCompleteFlow = taskCompleteFlow;
    taskCompleteFlow->taskRewardsViewReference = Reference(MetaViewTemplates::kTaskRewardsView);

    MainMenuSceneContext* context = MainMenuSceneContext::AddTo(*root);
    context->townDescriptionReference = Reference(MainMenuScene::kTown);
    context->flowController = mainFlow;
    root->SetActive(true);
}
