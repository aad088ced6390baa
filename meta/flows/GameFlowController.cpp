/*
 * Runs the board screen. StartFlow hides home, takes or makes the board view, hooks its events and
 * shows it; after that the views' events drive the flow. Closing the board pops the flow off the
 * stack, while a completed task replaces it with the flow that plays the completion. Handlers are
 * added anew at each start, and come off when they fire or in StopFlow, because home and the task
 * list live on after a run.
 */
#include "meta/flows/GameFlowController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/MetaEvents.h"
#include "meta/daily/DailyRewards.h"
#include "meta/flows/TaskCompleteFlowController.h"
#include "meta/views/home/GameViewTaskButton.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/rewards/RewardsView.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "shell/flows/FlowStack.h"
#include "state/accounts/IAccountManager.h"
#include "state/meta_api/ChestItemDescription.h"
#include "state/user/LocalUser.h"
#include "ui/views/ViewCanvasSyncer.h"
#include "ui/views/ViewManager.h"

void GameFlowController::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    eventBus_ = serviceLocator.GetService<EventBus>();
    viewManager_ = serviceLocator.GetService<ViewManager>();
    flowStack_ = serviceLocator.GetService<FlowStack>();
    // These two are optional: if either is absent the board still opens, without the daily reward
    // offer.
    dailyRewardsController_ = serviceLocator.GetServiceOrDefault<DailyRewardsController>();
    accountManager_ = serviceLocator.GetServiceOrDefault<IAccountManager>();
}

void GameFlowController::StartFlow() {
    eventBus_->Subscribe<CompleteTaskSuccessEventArgs>(this, &GameFlowController::OnCompleteTaskSuccess);
    homeView_ = viewManager_->FindView<HomeView>(false);
    if (HomeView* home = homeView_.Get())
        home->Hide();
    tasksView_ = viewManager_->FindView<MetaTasksView>(false);
    // A list left open over home (the board reached from a task without stars) goes with it.
    if (MetaTasksView* tasks = tasksView_.Get(); tasks && tasks->isActiveAndEnabled())
        tasks->Hide();
    // A board closed this frame is still there until the frame ends: a new one is made.
    if (!gameView_ || gameView_->isDestroying())
        gameView_ = viewManager_->CreateView<View>(gameViewReference);
    View* game = gameView_.Get();
    game->Closed.Add(this, &GameFlowController::OnGameViewDestroyed);
    taskButton_ = game->GetComponentInChildren<GameViewTaskButton>(true);
    if (GameViewTaskButton* button = taskButton_.Get())
        button->OpenTasks.Add(this, &GameFlowController::OnGameViewOpenTasks);
    game->showPreviousMenuOnClose = true;
    // Hooked before ShowGameView, or the first Shown could pass unheard and the daily reward with
    // it.
    game->Shown.Add(this, &GameFlowController::OnGameViewShown);
    ShowGameView();
}

// Used for the first show and again when the task list hides. The previous menu is set each time,
// so that closing the board has home to go back to.
void GameFlowController::ShowGameView() {
    View* game = gameView_.Get();
    if (!game || game->isDestroying())
        return;
    game->SetPreviousMenu(homeView_.Get());
    viewManager_->Show(*game);
}

void GameFlowController::OnGameViewShown(View* view) {
    // Heard once per start: a return from the task list shows the board again and must not repeat
    // the reward offer.
    if (view)
        view->Shown.Remove(this, &GameFlowController::OnGameViewShown);
    DailyRewardsController* daily = dailyRewardsController_;
    LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr;
    if (!daily || !daily->hasReward || !user)
        return;
    // The screen shows what a chest holds; the redeem applies its own roll.
    auto rewards = daily->dailyRewardsDescription().rewards.CreateRewards(*user);
    // The callback moves from a local by reference, so it relies on running before Show returns.
    dailyRewardsView_ = viewManager_->Show<RewardsView>(
        dailyRewardsViewReference, [&rewards](RewardsView* view) { view->SetRewards(std::move(rewards)); });
}

void GameFlowController::OnGameViewOpenTasks() {
    MetaTasksView* tasks = tasksView_.Get();
    if (!tasks || tasks->isDestroying())
        return;
    // Removing first leaves a single handler however often the list is opened before it hides.
    tasks->Hidden.Remove(this, &GameFlowController::OnGameViewTasksViewHidden);
    tasks->Hidden.Add(this, &GameFlowController::OnGameViewTasksViewHidden);
    viewManager_->Show(*tasks);
    if (View* game = gameView_.Get())
        if (ViewCanvasSyncer* syncer = tasks->canvasSyncer())
            syncer->SyncTo(*game);
}

void GameFlowController::OnGameViewTasksViewHidden(View* view) {
    if (view)
        view->Hidden.Remove(this, &GameFlowController::OnGameViewTasksViewHidden);
    ShowGameView();
}

void GameFlowController::OnGameViewDestroyed(View* view) {
    if (view)
        view->Closed.Remove(this, &GameFlowController::OnGameViewDestroyed);
    engine::Log::Info("The board screen closed.");
    // With home gone there is no screen to return to, so the stack is left alone.
    if (HomeView* home = homeView_.Get(); home && !home->isDestroying())
        flowStack_->Pop();
}

void GameFlowController::OnCompleteTaskSuccess(engine::Object*, const CompleteTaskSuccessEventArgs& payload) {
    if (MetaTasksView* tasks = tasksView_.Get()) {
        // Unhooked before the hide, or OnGameViewTasksViewHidden would show the board again just
        // as it is about to close.
        tasks->Hidden.Remove(this, &GameFlowController::OnGameViewTasksViewHidden);
        if (!tasks->isDestroying())
            tasks->Hide();
    }
    if (HomeView* home = homeView_.Get(); home && !home->isDestroying())
        viewManager_->Show(*home);
    if (View* game = gameView_.Get())
        game->ForceClose();
    TaskCompleteFlowController* flow = taskCompleteFlow.Get();
    if (!flow)
        return;
    // Set up first, so the flow has its task and rewards by the time the stack can start it.
    flow->Setup(payload.task, payload.rewards);
    flowStack_->Replace(flow->flowHandle());
}

// Takes off the handlers that may still be hooked; those that fired have removed themselves
// already. No view is hidden or closed here.
void GameFlowController::StopFlow() {
    eventBus_->Unsubscribe<CompleteTaskSuccessEventArgs>(this, &GameFlowController::OnCompleteTaskSuccess);
    if (View* game = gameView_.Get()) {
        game->Shown.Remove(this, &GameFlowController::OnGameViewShown);
        game->Closed.Remove(this, &GameFlowController::OnGameViewDestroyed);
    }
    if (GameViewTaskButton* button = taskButton_.Get())
        button->OpenTasks.Remove(this, &GameFlowController::OnGameViewOpenTasks);
    if (MetaTasksView* tasks = tasksView_.Get())
        tasks->Hidden.Remove(this, &GameFlowController::OnGameViewTasksViewHidden);
}
