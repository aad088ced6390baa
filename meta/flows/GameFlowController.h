#pragma once

#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"
#include "meta/flows/FlowComponent.h"

class CompleteTaskSuccessEventArgs;
class DailyRewardsController;
class IAccountManager;
class EventBus;
class FlowStack;
class GameViewTaskButton;
class HomeView;
class MetaTasksView;
class TaskCompleteFlowController;
class View;
class ViewManager;

// The board's screen over the home screen. Closing the board goes back
// home; a task bought from the board's task button hands over to the flow
// that plays the task's completion.
class GameFlowController : public FlowComponent, public Halvorn::IServiceConsumer {
  public:
    Halvorn::AssetManagement::AssetReference gameViewReference;
    // The daily reward's screen, offered when the game view shows while a chest waits.
    Halvorn::AssetManagement::AssetReference dailyRewardsViewReference;
    engine::Ref<TaskCompleteFlowController> taskCompleteFlow;

    View* gameView() const { return gameView_.Get(); }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartFlow() override;
    void StopFlow() override;
    void TearDownFlow() override {}

  private:
    void OnGameViewShown(View*);
    void OnGameViewOpenTasks();
    void OnGameViewTasksViewHidden(View*);
    void OnGameViewDestroyed(View*);
    void OnCompleteTaskSuccess(engine::Object*, const CompleteTaskSuccessEventArgs& payload);
    void ShowGameView();

    EventBus* eventBus_ = nullptr;
    FlowStack* flowStack_ = nullptr;
    ViewManager* viewManager_ = nullptr;
    engine::Ref<HomeView> homeView_;
    engine::Ref<View> gameView_;
    engine::Ref<GameViewTaskButton> taskButton_;
    engine::Ref<MetaTasksView> tasksView_;
    DailyRewardsController* dailyRewardsController_ = nullptr;
    IAccountManager* accountManager_ = nullptr;
    engine::Ref<View> dailyRewardsView_;
};
