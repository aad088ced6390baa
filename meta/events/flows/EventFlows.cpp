/*
 * Two flows that run a timed event's screens on the flow stack. The unlock flow starts an event,
 * puts up its game view and replaces itself with the event flow, or pops itself if nothing
 * started. The event flow picks up that view or creates one, shows a progress screen for each
 * milestone reached and pops itself when the view closes or the event expires. StartFlow connects
 * the listeners, StopFlow removes them and TearDownFlow closes the views.
 */
#include "meta/events/flows/EventFlows.h"

#include "foundation/locator/IServiceLocator.h"
#include "meta/events/TimedEventItem.h"
#include "meta/events/TimedEventsController.h"
#include "meta/events/views/TimedEventWidgets.h"
#include "meta/views/home/HomeView.h"
#include "shell/flows/FlowStack.h"
#include "ui/views/ViewManager.h"

// --- event flow ---

void EventFlowController::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    timedEventsController_ = serviceLocator.GetService<TimedEventsController>();
    flowStack_ = serviceLocator.GetService<FlowStack>();
    viewManager_ = serviceLocator.GetService<ViewManager>();
}

void EventFlowController::StartFlow() {
    progressed_ =
        timedEventsController_->EventProgressed.Add([this](const auto& item) { OnEventProgressed(item); });
    expired_ = timedEventsController_->EventExpired.Add([this](const auto& item) { OnEventExpired(item); });
    homeView_ = viewManager_->FindView<HomeView>(false);
    if (HomeView* home = homeView_.Get())
        home->Hide();
    const auto current = timedEventsController_->currentEvent();
    // A game view may already exist, as the unlock flow creates one before handing over; finding
    // it first avoids a second view of the same event.
    if (!gameView_ && current && current->itemDescription()) {
        if (auto* found = viewManager_->FindView<TimedEventGameView>(false))
            gameView_ = found;
        else
            gameView_ =
                viewManager_->CreateView<TimedEventGameView>(current->itemDescription()->gameViewReference);
    }
    TimedEventGameView* game = gameView_.Get();
    if (!game) {
        // No event to play: back to the main menu.
        if (IsTopOf(*flowStack_))
            flowStack_->Pop();
        return;
    }
    game->Closed.Add(this, &EventFlowController::OnGameViewDestroyed);
    summary_ = game->ShowTimedEventSummary.Add([this] { OnShowTimedEventSummary(); });
    game->showPreviousMenuOnClose = true;
    game->SetPreviousMenu(homeView_.Get());
    viewManager_->Show(*game);
    // Comes last because it tries to progress at once, which can open the progress screen; the
    // game view has to be shown before that.
    timedEventsController_->StartWatchingTokens();
}

void EventFlowController::OnEventProgressed(const std::shared_ptr<TimedEventItem>&) {
    View* progress = viewManager_->Show<View>(eventProgressViewReference);
    progressView_ = progress;
    progress->Closed.Add(this, &EventFlowController::OnProgressViewClosed);
}

void EventFlowController::OnProgressViewClosed(View* view) {
    view->Closed.Remove(this, &EventFlowController::OnProgressViewClosed);
    // Cleared before the next try, because that try can show a new progress screen and store it
    // here; clearing afterwards would lose it.
    progressView_ = nullptr;
    // Each further milestone the tokens already reach shows the progress screen again.
    timedEventsController_->TryProgressEvent();
}

void EventFlowController::OnShowTimedEventSummary() {
    summaryView_ = viewManager_->Show<View>(eventSummaryViewReference);
}

// Pops only while this flow is on top, since Pop would otherwise take away whichever flow lies
// above it.
void EventFlowController::OnGameViewDestroyed(View*) {
    if (IsTopOf(*flowStack_))
        flowStack_->Pop();
}

void EventFlowController::OnEventExpired(const std::shared_ptr<TimedEventItem>&) {
    if (IsTopOf(*flowStack_))
        flowStack_->Pop();
}

void EventFlowController::StopFlow() {
    Leave();
}

void EventFlowController::Leave() {
    if (timedEventsController_) {
        timedEventsController_->EventProgressed.Remove(progressed_);
        timedEventsController_->EventExpired.Remove(expired_);
        timedEventsController_->StopWatchingTokens();
    }
    progressed_ = expired_ = 0;
    // The views may be destroyed before the flow stops; their refs then read null and there is
    // nothing to disconnect.
    if (TimedEventGameView* game = gameView_.Get()) {
        game->Closed.Remove(this, &EventFlowController::OnGameViewDestroyed);
        game->ShowTimedEventSummary.Remove(summary_);
    }
    summary_ = 0;
    if (View* progress = progressView_.Get())
        progress->Closed.Remove(this, &EventFlowController::OnProgressViewClosed);
}

void EventFlowController::TearDownFlow() {
    // The cast gives the three pointers one common type, which the braced list needs. Views
    // already gone read null and are skipped.
    for (View* view : {static_cast<View*>(gameView_.Get()), progressView_.Get(), summaryView_.Get()})
        if (view)
            view->ForceClose();
}

// --- unlock flow ---

void UnlockEventFlowController::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    timedEventsController_ = serviceLocator.GetService<TimedEventsController>();
    flowStack_ = serviceLocator.GetService<FlowStack>();
    viewManager_ = serviceLocator.GetService<ViewManager>();
}

void UnlockEventFlowController::StartFlow() {
    replaced_ = false;
    // Subscribed before the try, because the event can be raised inside that call; the check after
    // it relies on replaced_ being set by then.
    started_ = timedEventsController_->EventStarted.Add([this](const auto& item) { OnEventStarted(item); });
    timedEventsController_->TryStartEvent(timedEventDescription_);
    // No event started (another is current, or this one ran before): the main menu goes on
    // rather than waiting under a flow that has nothing to show.
    if (!replaced_ && IsTopOf(*flowStack_))
        flowStack_->Pop();
}

void UnlockEventFlowController::OnEventStarted(const std::shared_ptr<TimedEventItem>& item) {
    HomeView* home = viewManager_->FindView<HomeView>(false);
    if (home)
        home->Hide();
    if (item && item->itemDescription()) {
        // Created here so that the event flow finds this view in its StartFlow instead of making
        // its own.
        auto* game = viewManager_->CreateView<TimedEventGameView>(item->itemDescription()->gameViewReference);
        game->showPreviousMenuOnClose = true;
        game->SetPreviousMenu(home);
        viewManager_->Show(*game);
    }
    if (EventFlowController* eventFlow = eventFlowController.Get()) {
        // Set before the replacement: StartFlow is still waiting in TryStartEvent and reads this
        // on return, to know that it must not pop.
        replaced_ = true;
        flowStack_->Replace(eventFlow->flowHandle());
    }
}

void UnlockEventFlowController::StopFlow() {
    if (timedEventsController_)
        timedEventsController_->EventStarted.Remove(started_);
    started_ = 0;
    // The description serves one run only, so it has to be set again before the flow is started
    // anew.
    timedEventDescription_ = nullptr;
}
