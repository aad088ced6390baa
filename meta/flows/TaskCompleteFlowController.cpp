/*
 * Runs the steps that follow a completed task one at a time, each started by the event that ends
 * the one before. The answer about the site arrives over the event bus, the renderer reports when
 * the new look is in place, and the rewards view, the home screen and the dialogue service each
 * report their own end. A step with nothing to do calls the next one directly, so the chain
 * doesn't stall on it. The listening flags record which handlers are attached, and running_ ends
 * the chain once the flow is stopped.
 */
#include "meta/flows/TaskCompleteFlowController.h"

#include "engine/scene/GameObject.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/MetaEvents.h"
#include "meta/areas/SiteController.h"
#include "meta/events/TimedEventItemDescription.h"
#include "meta/events/flows/EventFlows.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/rewards/TaskRewardsView.h"
#include "shell/flows/FlowStack.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/context/IDialogueService.h"
#include "ui/analytics/UIAnalyticsEventFactory.h"
#include "ui/views/ViewManager.h"

void TaskCompleteFlowController::Setup(std::shared_ptr<MetaTask> completedTask,
                                       std::vector<std::shared_ptr<Reward>> rewards) {
    completedTask_ = std::move(completedTask);
    rewards_ = std::move(rewards);
}

// The dialogue and analytics services may be missing and are tested before use. The other four are
// used without a test, so the locator has to supply them.
void TaskCompleteFlowController::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    viewManager_ = serviceLocator.GetService<ViewManager>();
    flowStack_ = serviceLocator.GetService<FlowStack>();
    eventBus_ = serviceLocator.GetService<EventBus>();
    siteController_ = serviceLocator.GetService<SiteController>();
    dialogueService_ = serviceLocator.GetServiceOrDefault<IDialogueService>();
    analyticsSuite_ = serviceLocator.GetServiceOrDefault<AnalyticsSuite>();
}

void TaskCompleteFlowController::StartFlow() {
    // Set before any step, because the chain can go on inside this call: a task without a site
    // reaches OnSiteUpdated at once, and that returns early while running_ is false.
    running_ = true;
    homeView_ = viewManager_->FindView<HomeView>(false);
    if (HomeView* home = homeView_.Get())
        home->SetInteractable(false);
    if (!TryCompleteSite())
        OnSiteUpdated();
}

// Returns false before anything is subscribed, so StartFlow can move on to the rewards itself.
// After true the flow waits, and OnCompleteSite is what carries it on.
bool TaskCompleteFlowController::TryCompleteSite() {
    const MetaTaskDescription* task = completedTask_ ? completedTask_->description : nullptr;
    const SiteDescription* site = task ? task->connectedSite.get() : nullptr;
    HomeView* home = homeView_.Get();
    AreaRenderer* renderer = home ? home->areaRenderer() : nullptr;
    if (!site || !renderer || !renderer->HasSite(site->Id()))
        return false;
    areaRenderer_ = renderer;
    // Subscribe before the request: an answer posted while TryCompleteSite is still running would
    // otherwise be missed and the flow would wait for good.
    eventBus_->Subscribe<CompleteSiteEventArgs>(this, &TaskCompleteFlowController::OnCompleteSite);
    listeningToSite_ = true;
    siteController_->TryCompleteSite(*site);
    return true;
}

void TaskCompleteFlowController::OnCompleteSite(engine::Object*, const CompleteSiteEventArgs& payload) {
    // One answer is enough. Dropping the subscription first keeps a later site completion from
    // running the rest of the chain again.
    eventBus_->Unsubscribe<CompleteSiteEventArgs>(this, &TaskCompleteFlowController::OnCompleteSite);
    listeningToSite_ = false;
    AreaRenderer* renderer = areaRenderer_.Get();
    // A refused site keeps its look; the task's rewards still follow.
    if (payload.status != ResultStatus::Success || !renderer || !payload.siteDescription) {
        OnSiteUpdated();
        return;
    }
    // Attached before UpdateSite, so an update that finishes within the call still leads on to the
    // rewards.
    renderer->SiteUpdated.Add(this, &TaskCompleteFlowController::OnSiteUpdated);
    listeningToRenderer_ = true;
    renderer->UpdateSite(*payload.siteDescription);
}

// May be called at any point, since each flag says whether there is something to undo. After
// OnCompleteSite, for example, only the renderer's handler is left; if the renderer is gone, just
// its flag is cleared.
void TaskCompleteFlowController::StopListeningToSite() {
    if (listeningToSite_)
        eventBus_->Unsubscribe<CompleteSiteEventArgs>(this, &TaskCompleteFlowController::OnCompleteSite);
    listeningToSite_ = false;
    if (listeningToRenderer_)
        if (AreaRenderer* renderer = areaRenderer_.Get())
            renderer->SiteUpdated.Remove(this, &TaskCompleteFlowController::OnSiteUpdated);
    listeningToRenderer_ = false;
}

void TaskCompleteFlowController::OnSiteUpdated() {
    // Comes before the running_ test, so the handlers are removed even when the flow has already
    // stopped.
    StopListeningToSite();
    if (!running_)
        return;
    // An empty list skips the rewards view but not the home screen's step, which leads on to the
    // dialogue.
    if (rewards_.empty()) {
        ShowHomeRewards();
        return;
    }
    const std::vector<std::shared_ptr<Reward>> rewards = rewards_;
    TaskRewardsView* view = viewManager_->Show<TaskRewardsView>(
        taskRewardsViewReference, [&rewards](TaskRewardsView* shown) { shown->SetRewards(rewards); });
    view->DestroyEvent.Add(this, &TaskCompleteFlowController::OnTaskRewardsViewDestroyed);
}

void TaskCompleteFlowController::OnTaskRewardsViewDestroyed(Halvorn::UI::MenuBase* menu) {
    if (menu)
        menu->DestroyEvent.Remove(this, &TaskCompleteFlowController::OnTaskRewardsViewDestroyed);
    // The view may close after the flow was stopped; the home screen must not start its rewards
    // then.
    if (running_)
        ShowHomeRewards();
}

void TaskCompleteFlowController::ShowHomeRewards() {
    HomeView* home = homeView_.Get();
    // A home screen that is gone or closing can't be relied on to report its end, so the step
    // counts as done at once.
    if (!home || home->isDestroying()) {
        OnTaskRewardsComplete();
        return;
    }
    home->TaskRewardsComplete.Add(this, &TaskCompleteFlowController::OnTaskRewardsComplete);
    home->ShowTaskRewards();
}

void TaskCompleteFlowController::OnTaskRewardsComplete() {
    // The handler serves one run only. Left in place, the next TaskRewardsComplete would start the
    // dialogue a second time.
    if (HomeView* home = homeView_.Get())
        home->TaskRewardsComplete.Remove(this, &TaskCompleteFlowController::OnTaskRewardsComplete);
    if (!running_)
        return;
    const MetaTaskDescription* task = completedTask_ ? completedTask_->description : nullptr;
    if (!task || !task->completeDialogue.RuntimeKeyIsValid() || !dialogueService_) {
        StartTimedEventOrFinish();
        return;
    }
    dialogueService_->StepFinishedEvent().Add(this, &TaskCompleteFlowController::OnDialogueStepFinished);
    dialogueService_->SequenceFinishedEvent().Add(this,
                                                  &TaskCompleteFlowController::OnDialogueSequenceFinished);
    // Set before StartSequence, as the sequence may finish inside that call.
    // OnDialogueSequenceFinished then clears the flag, and the test below sees it cleared and
    // doesn't continue the flow twice.
    listeningToDialogue_ = true;
    // A reference that names no sequence plays nothing; the flow goes on.
    if (!dialogueService_->StartSequence(task->completeDialogue) && listeningToDialogue_)
        OnDialogueSequenceFinished();
}

void TaskCompleteFlowController::OnDialogueStepFinished(const DialogueStep& step) {
    // Each line the player taps through is reported as a UI interaction of the task screen.
    if (!analyticsSuite_ || !dialogueService_)
        return;
    auto event = UIAnalyticsEventFactory::CreateUIEvent(dialogueService_->TextOf(step), "Tap", "Task");
    analyticsSuite_->Send(*event);
}

void TaskCompleteFlowController::OnDialogueSequenceFinished() {
    StopListeningToDialogue();
    if (running_)
        StartTimedEventOrFinish();
}

void TaskCompleteFlowController::StopListeningToDialogue() {
    if (listeningToDialogue_ && dialogueService_) {
        dialogueService_->StepFinishedEvent().Remove(this,
                                                     &TaskCompleteFlowController::OnDialogueStepFinished);
        dialogueService_->SequenceFinishedEvent().Remove(
            this, &TaskCompleteFlowController::OnDialogueSequenceFinished);
    }
    listeningToDialogue_ = false;
}

void TaskCompleteFlowController::StartTimedEventOrFinish() {
    // A task that names a timed event hands over to the flow that starts it.
    const MetaTaskDescription* task = completedTask_ ? completedTask_->description : nullptr;
    const TimedEventItemDescription* timedEvent = task ? task->timedEvent.get() : nullptr;
    UnlockEventFlowController* unlock = eventFlowController.Get();
    // Replace puts the timed event's flow in the place of this one, so Finish must not follow it.
    // If this flow is not on top, the hand-over is left out, and Finish pops nothing either.
    if (timedEvent && unlock && running_ && IsTopOf(*flowStack_)) {
        unlock->Setup(timedEvent);
        flowStack_->Replace(unlock->flowHandle());
        return;
    }
    Finish();
}

void TaskCompleteFlowController::Finish() {
    // Pop takes whatever is on top, so without this test another flow could be removed instead of
    // this one.
    if (running_ && IsTopOf(*flowStack_))
        flowStack_->Pop();
}

void TaskCompleteFlowController::StopFlow() {
    // Cleared first, so a callback raised during the clean-up below ends at its running_ test and
    // starts no further step.
    running_ = false;
    StopListeningToSite();
    StopListeningToDialogue();
    if (HomeView* home = homeView_.Get()) {
        home->TaskRewardsComplete.Remove(this, &TaskCompleteFlowController::OnTaskRewardsComplete);
        home->SetInteractable(true);
    }
}
