/*
 * Builds the main menu as an inactive tree: the flow controllers on one child object, joined by
 * pointers and given the addresses of the screens they open, and the scene context on the root.
 * The root is switched on last, when nothing is left to wire. AddBoardParts works apart from that
 * tree: it leaves a function with the board view's template, which later binds the home button and
 * adds the task button to a board view being built.
 */
#include "content/meta/MainMenuScene.h"

#include "content/board/BoardGameViewTemplate.h"
#include "content/board/BoardTemplates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "meta/daily/DailyRewardsTemplates.h"
#include "meta/events/flows/EventFlows.h"
#include "meta/events/views/TimedEventTemplates.h"
#include "meta/flows/GameFlowController.h"
#include "meta/flows/MainMenuFlowController.h"
#include "meta/flows/TaskCompleteFlowController.h"
#include "meta/scenes/MainMenuSceneContext.h"
#include "meta/templates/MetaViewTemplates.h"
#include "meta/views/home/GameViewTaskButton.h"
#include "ui/tags/UITag.h"
#include "ui/templates/BuiltInViewTemplates.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/MenuBase.h"
#include "ui/views/View.h"

namespace {

using Reference = Halvorn::AssetManagement::AssetReference;

// Fills in addresses alone; the pointers to the other flows are set by BuildMainMenuScene, where
// those flows exist.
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
    // Area groups share the reward view of single areas, so a change to that template shows in
    // both.
    flow.areaGroupRewardsViewReference = Reference(MetaViewTemplates::kAreaRewardsView);
    flow.previewAreaGroupReference = Reference(MetaViewTemplates::kPreviewAreaGroupView);
    flow.appQuitViewReference = Reference(BuiltInViewTemplates::kQuitConfirmationOverlay);
}

}  // namespace

void MainMenuScene::AddBoardParts() {
    // The function runs later, with the parts of a board view, and captures nothing of this scene.
    // A HUD without a "HomeButton", or one whose object has no Button, is left as it is.
    BoardGameViewTemplate::AddPart(kBoardParts, [](BoardGameViewTemplate::Parts& parts) {
        // Home closes the board; its flow then hands back to the main menu's.
        if (engine::GameObject* home = parts.hud.object()->Find("HomeButton"))
            if (auto* button = home->GetComponent<engine::Button>())
                button->BindClick(static_cast<Halvorn::UI::MenuBase*>(parts.view),
                                  &Halvorn::UI::MenuBase::Close);
        engine::UiNode tasks = ViewStyle::LocalizedButton(parts.root, "TaskButton", "UI_Tasks");
        // Anchor and pivot are the same corner, so the offset is the gap between the two corners:
        // measured from the parent's, the button spans -194 to -24 across and 40 to 150 up.
        tasks.AnchorAt({1, 0}).Pivot({1, 0}).At(-24, 40).Size(170, 110);
        // The tag is a way to find the button that does not depend on where it sits in the tree.
        tasks.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{"Board.TaskButton"});
        auto* taskButton = tasks.object()->AddComponent<GameViewTaskButton>();
        taskButton->shakeInitialDelay = 1.5f;
        taskButton->shakeDuration = 0.6f;
        taskButton->shakeStrength = 12;
        taskButton->shakeRandomness = 90;
        taskButton->shakeLoopCount = -1;
        taskButton->shakeLoopCooldown = 2.5f;
        tasks.OnClick(taskButton, &GameViewTaskButton::OnOpenTasks);
    });
}

void BuildMainMenuScene(engine::Scene&) {
    MainMenuScene::AddBoardParts();
    // Built inactive: the context wakes with every flow in place and wired.
    engine::GameObject* root = engine::GameObject::Create("MainMenu");
    // This has to come before the first AddComponent; on an active object each flow would wake as
    // it was added, with its references still empty.
    root->SetActive(false);
    engine::GameObject* flows = engine::GameObject::Create("Flows", root);
    // The three flows are made before any is wired, since the main flow points to both of the
    // others and the game flow to the third.
    auto* mainFlow = flows->AddComponent<MainMenuFlowController>();
    auto* gameFlow = flows->AddComponent<GameFlowController>();
    auto* taskCompleteFlow = flows->AddComponent<TaskCompleteFlowController>();
    WireMainMenuFlow(*mainFlow);
    // The flows are components of one object and share its lifetime, so they can hold each other's
    // addresses.
    mainFlow->gameFlow = gameFlow;
    mainFlow->taskCompleteFlow = taskCompleteFlow;
    gameFlow->gameViewReference = Reference(BoardTemplates::kBoardGameView);
    gameFlow->dailyRewardsViewReference = Reference(DailyRewardsTemplates::kDailyRewardsView);
    gameFlow->taskCompleteFlow = taskCompleteFlow;
    taskCompleteFlow->taskRewardsViewReference = Reference(MetaViewTemplates::kTaskRewardsView);
    // The timed event: a task that names one unlocks it, the home screen's button plays it.
    auto* eventFlow = flows->AddComponent<EventFlowController>();
    eventFlow->eventSummaryViewReference = Reference(TimedEventTemplates::kTimedEventView);
    eventFlow->eventProgressViewReference = Reference(TimedEventTemplates::kTimedEventProgressView);
    eventFlow->eventCompleteViewReference = Reference(TimedEventTemplates::kTimedEventCompleteView);
    auto* unlockEventFlow = flows->AddComponent<UnlockEventFlowController>();
    unlockEventFlow->eventFlowController = eventFlow;
    // A completed task reaches the event in two hops, through the unlock flow to the event flow,
    // while the main flow holds the event flow directly.
    taskCompleteFlow->eventFlowController = unlockEventFlow;
    mainFlow->eventFlow = eventFlow;

    MainMenuSceneContext* context = MainMenuSceneContext::AddTo(*root);
    // The context and the main flow each name the town; both take it from kTown, so they agree.
    context->townDescriptionReference = Reference(MainMenuScene::kTown);
    context->flowController = mainFlow;
    root->SetActive(true);
}
