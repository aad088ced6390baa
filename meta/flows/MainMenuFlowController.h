#pragma once

#include "engine/core/Object.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"
#include "meta/flows/FlowComponent.h"

class AreaController;
class AreaGroupController;
class AreaGroupItemDescription;
class AreaRewardsView;
class CompleteAreaEventArgs;
class CompleteAreaGroupEventArgs;
class CompleteAreaGroupValidationCommand;
class CompleteTaskFailedEventArgs;
class CompleteTaskSuccessEventArgs;
class EventBus;
class FlowStack;
class GameFlowController;
class HomeView;
class IAccountManager;
class IQuitHandler;
class ITutorialManager;
class MetaRoomsView;
class MetaTasksView;
class TaskCompleteFlowController;
class TownDescription;
class TownView;
class UnlockAreaEventArgs;
class UnlockAreaGroupEventArgs;
class UnlockAreaGroupValidationCommand;
class View;
class ViewManager;

namespace Halvorn::UI {
class MenuBase;
}

// The root flow of the main menu: it makes the home, tasks, rooms and town
// screens, starts the player in the first area group and drives the meta
// game's progress: once every task of the active area is complete and seen,
// the area is completed, its rewards shown and the next area offered; after
// the last area the group is completed and the next group offered. It pushes
// the board's flow and the flow that follows a completed task.
class MainMenuFlowController : public FlowComponent, public Halvorn::IServiceConsumer {
  public:
    using TemplateReference = Halvorn::AssetManagement::AssetReference;

    TemplateReference townDescriptionReference;
    TemplateReference initialAreaGroupReference;
    TemplateReference homeViewReference;
    TemplateReference tasksViewReference;
    TemplateReference roomsViewReference;
    TemplateReference townViewReference;
    TemplateReference notEnoughStarsViewReference;
    TemplateReference areaGroupUnlockedViewReference;
    TemplateReference areaUnlockedViewReference;
    TemplateReference rewardsViewReference;
    // Configured; group rewards are shown with rewardsViewReference too.
    TemplateReference areaGroupRewardsViewReference;
    TemplateReference previewAreaGroupReference;
    TemplateReference appQuitViewReference;

    engine::Ref<TaskCompleteFlowController> taskCompleteFlow;
    engine::Ref<GameFlowController> gameFlow;
    // The timed event's flow; none until events exist.
    engine::Ref<FlowComponent> eventFlow;

    HomeView* homeView() const { return homeView_.Get(); }
    MetaTasksView* tasksView() const { return tasksView_.Get(); }
    MetaRoomsView* roomsView() const { return roomsView_.Get(); }
    TownView* townView() const { return townView_.Get(); }
    AreaRewardsView* rewardsView() const { return rewardsView_.Get(); }
    const TownDescription* townDescription() const { return townDescription_; }
    const AreaGroupItemDescription* areaGroupDescription() const { return areaGroupDescription_; }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartFlow() override;
    void StopFlow() override;
    void TearDownFlow() override;

    // Shows the home view; content may bind it to a control.
    void OnOpenHome();

  private:
    // What comes after the rewards screen being shown.
    enum class AfterRewards { UnlockArea, UnlockNextAreaGroup };

    void OnFlowReady();
    // Asks the tutorial manager for a tutorial the player may now run (home is showing).
    void TryTriggerTutorial();
    void MakeFirstAreaGroupActive();
    void ShowHome();
    void OpenTasksOverHome();

    void OnHomeViewShown(View*);
    void OnHomeViewOpenTasks();
    void OnHomeViewTasksViewHidden(View*);
    void OnOpenRooms();
    void OnOpenTown();
    void OnRoomsViewHidden(View*);
    void OnTownViewHidden(View*);
    void OnPlayGame();
    void OnPlayEvent();
    void OnHomeViewQuitApp();
    void OnTaskCompletedAnimationFinished();
    void OnAreaSelected(const AreaGroupItemDescription* group);
    void OnPreviewAreaGroup(const AreaGroupItemDescription* group);

    void OnCompleteTaskSuccess(engine::Object*, const CompleteTaskSuccessEventArgs& payload);
    void OnCompleteTaskFail(engine::Object*, const CompleteTaskFailedEventArgs& payload);
    void OnAreaComplete(engine::Object*, const CompleteAreaEventArgs& payload);
    void OnAreaUnlocked(engine::Object*, const UnlockAreaEventArgs& payload);
    void OnAreaGroupCompleted(engine::Object*, const CompleteAreaGroupEventArgs& payload);
    void OnAreaGroupUnlocked(engine::Object*, const UnlockAreaGroupEventArgs& payload);

    // The progression chain.
    void TryCompleteArea();
    void ShowRewards(const std::vector<std::shared_ptr<class Reward>>& rewards, bool overHome,
                     AfterRewards next);
    void OnRewardsViewDestroyed(Halvorn::UI::MenuBase*);
    void TryUnlockArea();
    void TryCompleteAreaGroup();
    void TryUnlockNextAreaGroup();

    ViewManager* viewManager_ = nullptr;
    IQuitHandler* quitHandler_ = nullptr;
    engine::Ref<AreaGroupController> areaGroupController_;
    engine::Ref<AreaController> areaController_;
    IAccountManager* accountManager_ = nullptr;
    EventBus* eventBus_ = nullptr;
    FlowStack* flowStack_ = nullptr;
    // Absent until the tutorial subsystem registers its manager.
    ITutorialManager* tutorialManager_ = nullptr;
    UnlockAreaGroupValidationCommand* unlockAreaGroupValidationCommand_ = nullptr;
    CompleteAreaGroupValidationCommand* completeAreaGroupValidationCommand_ = nullptr;

    const TownDescription* townDescription_ = nullptr;
    const AreaGroupItemDescription* areaGroupDescription_ = nullptr;

    engine::Ref<HomeView> homeView_;
    engine::Ref<MetaTasksView> tasksView_;
    engine::Ref<MetaRoomsView> roomsView_;
    engine::Ref<TownView> townView_;
    engine::Ref<AreaRewardsView> rewardsView_;
    AfterRewards afterRewards_ = AfterRewards::UnlockArea;

    bool started_ = false;
    bool homeShownOnce_ = false;
    bool listeningToGroupUnlocks_ = false;
    bool waitingForTaskAnimation_ = false;
};
