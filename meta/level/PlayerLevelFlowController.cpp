/*
 * Drives the level screen through events: a level-up on the bus refreshes the view, the view's
 * LevelUpComplete opens the rewards, and the closing of each view leads to the next step.
 * Subscription ids are kept so handlers can be removed, with 0 meaning none. Listening to the bus
 * begins in StartFlow and ends in Leave, which both StopFlow and OnDestroy call.
 */
#include "meta/level/PlayerLevelFlowController.h"

#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/level/LevelUpEventArgs.h"
#include "meta/level/PlayerLevelView.h"
#include "meta/views/rewards/RewardsView.h"
#include "shell/flows/FlowStack.h"
#include "ui/views/ViewManager.h"

// The badge is also built into screens shown without the flows (the board's own tests): the flow
// then simply never starts.
void PlayerLevelFlowController::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    viewManager_ = serviceLocator.GetServiceOrDefault<ViewManager>();
    flowStack_ = serviceLocator.GetServiceOrDefault<FlowStack>();
    eventBus_ = serviceLocator.GetServiceOrDefault<EventBus>();
}

void PlayerLevelFlowController::StartFlow() {
    if (!viewManager_ || !eventBus_)
        return;
    PlayerLevelView* view = viewManager_->Show<PlayerLevelView>(levelViewReference);
    levelView_ = view;
    // The view can outlive this controller at a tear-down: its handlers check that we are still here.
    levelViewDestroyed_ = view->DestroyEvent.Add([this, life = LifeToken()](Halvorn::UI::MenuBase* menu) {
        if (life->alive)
            OnLevelViewDestroyed(menu);
    });
    // Starting again without a stop in between must not subscribe twice, or one level-up would be
    // handled twice.
    if (!listening_) {
        eventBus_->Subscribe<LevelUpEventArgs>(this, &PlayerLevelFlowController::OnLevelUp);
        listening_ = true;
    }
}

void PlayerLevelFlowController::OnLevelUp(engine::Object*, const LevelUpEventArgs& eventArgs) {
    PlayerLevelView* view = levelView_.Get();
    if (!view)
        return;
    rewards_ = eventArgs.rewards;
    // A second level-up before the bar is done finds the handler already waiting, so the rewards
    // screen opens once. The handler goes on before RefreshVisuals, which may complete within the
    // call.
    if (!levelUpComplete_)
        levelUpComplete_ = view->LevelUpComplete.Add([this, life = LifeToken()] {
            if (life->alive)
                OnLevelUpComplete();
        });
    // The bar moves to the new progress; the rewards follow once it is done.
    view->RefreshVisuals();
}

void PlayerLevelFlowController::OnLevelUpComplete() {
    if (PlayerLevelView* view = levelView_.Get())
        view->LevelUpComplete.Remove(levelUpComplete_);
    levelUpComplete_ = 0;
    rewardsView_ = viewManager_->Show<RewardsView>(rewardsViewReference, [this](RewardsView* rewards) {
        rewards->SetRewards(rewards_);
        rewardsViewDestroyed_ =
            rewards->DestroyEvent.Add([this, life = LifeToken()](Halvorn::UI::MenuBase* menu) {
                if (life->alive)
                    OnRewardsViewDestroyed(menu);
            });
    });
}

void PlayerLevelFlowController::OnRewardsViewDestroyed(Halvorn::UI::MenuBase* view) {
    view->DestroyEvent.Remove(rewardsViewDestroyed_);
    rewardsViewDestroyed_ = 0;
    // The level screen may be closing together with the rewards; it is brought back only if it is
    // going to stay.
    if (PlayerLevelView* level = levelView_.Get(); level && !level->isDestroying())
        viewManager_->Show(*level);
}

void PlayerLevelFlowController::OnLevelViewDestroyed(Halvorn::UI::MenuBase* view) {
    view->DestroyEvent.Remove(levelViewDestroyed_);
    levelViewDestroyed_ = 0;
    levelView_ = nullptr;
    // Only the flow on top may pop, otherwise closing this view would end another flow.
    if (flowStack_ && IsTopOf(*flowStack_))
        flowStack_->Pop();
}

void PlayerLevelFlowController::StopFlow() {
    if (PlayerLevelView* view = levelView_.Get()) {
        // From here on, closing the view no longer reaches OnLevelViewDestroyed and so can't pop
        // the stack. levelView_ is kept, which lets TearDownFlow still close the view.
        view->DestroyEvent.Remove(levelViewDestroyed_);
        levelViewDestroyed_ = 0;
    }
    Leave();
}

void PlayerLevelFlowController::TearDownFlow() {
    if (PlayerLevelView* view = levelView_.Get())
        view->ForceClose();
}

void PlayerLevelFlowController::OnDestroy() {
    Leave();
}

void PlayerLevelFlowController::Leave() {
    // listening_ makes a repeated call harmless, as when OnDestroy follows StopFlow.
    if (listening_ && eventBus_)
        eventBus_->Unsubscribe<LevelUpEventArgs>(this, &PlayerLevelFlowController::OnLevelUp);
    listening_ = false;
}

void PlayerLevelButton::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    flowStack_ = serviceLocator.GetServiceOrDefault<FlowStack>();
}

void PlayerLevelButton::TriggerFlow() {
    PlayerLevelFlowController* flow = flowController.Get();
    // A second press while the level screen's flow runs changes nothing.
    if (flow && flowStack_ && !flow->IsTopOf(*flowStack_))
        flowStack_->Push(flow->flowHandle());
}
