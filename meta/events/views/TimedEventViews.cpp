/*
 * Fills the event's screens and buttons with the data of the controller's current event. Services
 * have to be assigned before Awake, which reads the event, binds the time display and writes texts
 * and rewards; OnDestroy undoes the bindings. The buttons also subscribe to the controller,
 * because an event can progress, start or expire while they stand. The complete view works
 * differently: the event is handed to it through SetEvent, which also asks the controller to
 * complete it.
 */
#include "meta/events/views/TimedEventViews.h"

#include <string>

#include "board/timers/AppointmentDisplay.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/TextFormat.h"
#include "meta/events/TimedEventItem.h"
#include "meta/events/TimedEventsController.h"
#include "meta/views/rewards/RewardDisplays.h"
#include "state/accounts/IAccountManager.h"
#include "state/user/LocalUser.h"
#include "ui/views/ViewManager.h"

namespace {

constexpr const char* kMilestoneLevel = "Milestone Level {0}";

void WriteText(const engine::Ref<engine::TextGraphic>& label, const std::string& text) {
    if (engine::TextGraphic* graphic = label.Get())
        graphic->SetText(text);
}

}  // namespace

// --- summary ---

void TimedEventView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    RewardsView::AssignServices(serviceLocator);
    timedEventsController_ = serviceLocator.GetService<TimedEventsController>();
}

void TimedEventView::Awake() {
    RewardsView::Awake();
    const auto current = timedEventsController_ ? timedEventsController_->currentEvent() : nullptr;
    if (!current)
        return;
    if (AppointmentDisplay* display = appointmentDisplay.Get())
        display->SetObjectToConsume(current->appointment);
    // Complete rewards of the milestones already passed: with index 2 and milestones paying 20, 50
    // and 100 coins, that is one merged entry of 70.
    SetRewards(current->GetPreviousMilestonesCompleteRewards());
    // Filled only while a target is left and the event has an owner, which CreateRewards needs as
    // a dereferenced object.
    if (RewardListDisplay* next = nextRewardList.Get(); next && current->currentMilestone() && current->owner)
        next->SetObjectToConsume(current->currentMilestone()->completeRewards.CreateRewards(*current->owner));
}

void TimedEventView::OnDestroy() {
    if (AppointmentDisplay* display = appointmentDisplay.Get())
        display->Unset();
    RewardsView::OnDestroy();
}

// --- progress ---

void TimedEventProgressView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    RewardsView::AssignServices(serviceLocator);
    timedEventsController_ = serviceLocator.GetService<TimedEventsController>();
}

void TimedEventProgressView::Awake() {
    RewardsView::Awake();
    const auto current = timedEventsController_ ? timedEventsController_->currentEvent() : nullptr;
    if (!current)
        return;
    // The milestone just reached, counted from 1.
    WriteText(milestoneLevelText,
              TextFormat::Format(kMilestoneLevel, {timedEventsController_->milestoneLevel() - 1}));
    // The controller has already moved on when this view wakes, so previousMilestone is the one
    // just reached. With the controller's level at 2, the title reads 1 and the list shows the
    // first milestone's progress rewards.
    if (const TimedEventMilestone* reached = current->previousMilestone(); reached && current->owner)
        SetRewards(reached->progressRewards.CreateRewards(*current->owner));
}

// --- complete ---

void TimedEventCompleteView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    RewardsView::AssignServices(serviceLocator);
    timedEventsController_ = serviceLocator.GetService<TimedEventsController>();
}

void TimedEventCompleteView::SetEvent(const std::shared_ptr<TimedEventItem>& currentEvent) {
    if (!currentEvent)
        return;
    // Names the milestone being worked on at expiry: two milestones reached give index 2 and level
    // 3.
    WriteText(milestoneLevelText, TextFormat::Format(kMilestoneLevel, {currentEvent->milestoneIndex + 1}));
    // The rewards are read before TryCompleteEvent, after which the controller no longer has the
    // event.
    SetRewards(currentEvent->GetPreviousMilestonesCompleteRewards());
    if (timedEventsController_)
        timedEventsController_->TryCompleteEvent();
}

// --- game view button ---

void GameViewEventButton::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    timedEventsController_ = serviceLocator.GetService<TimedEventsController>();
}

void GameViewEventButton::Awake() {
    if (!timedEventsController_)
        return;
    if (const auto current = timedEventsController_->currentEvent())
        if (AppointmentDisplay* display = appointmentDisplay.Get())
            display->SetObjectToConsume(current->appointment);
    // The callback captures this, so its id is kept for OnDestroy to remove. It reports later
    // changes only, hence the first write right after.
    progressed_ = timedEventsController_->EventProgressed.Add([this](const auto&) { WriteLevel(); });
    WriteLevel();
}

void GameViewEventButton::WriteLevel() {
    WriteText(milestoneText, std::to_string(timedEventsController_->milestoneLevel()));
}

void GameViewEventButton::OnDestroy() {
    // progressed_ stays 0 when Awake did not subscribe, and goes back to 0 below so that a second
    // call does not remove the id again.
    if (timedEventsController_ && progressed_)
        timedEventsController_->EventProgressed.Remove(progressed_);
    progressed_ = 0;
    if (AppointmentDisplay* display = appointmentDisplay.Get())
        display->Unset();
}

// --- home buttons ---

// The home screen is also built where no events run (a game without them): the buttons then
// stay hidden.
void HomeViewEventButton::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    timedEventsController_ = serviceLocator.GetServiceOrDefault<TimedEventsController>();
}

void HomeViewEventButton::Awake() {
    if (!timedEventsController_) {
        SetVisibility();
        return;
    }
    // Added even when no event runs: the callbacks come from the controller, so they still arrive
    // while this object is inactive and can show the button again.
    started_ = timedEventsController_->EventStarted.Add([this](const auto&) { SetVisibility(); });
    expired_ = timedEventsController_->EventExpired.Add([this](const auto&) { SetVisibility(); });
    SetVisibility();
}

// Works everything out anew from the controller, so it can be repeated after each signal. The
// active check also covers the null controller and guards the use of currentEvent below.
void HomeViewEventButton::SetVisibility() {
    const bool active = timedEventsController_ && timedEventsController_->hasActiveEvent();
    AppointmentDisplay* display = appointmentDisplay.Get();
    if (active) {
        gameObject()->SetActive(true);
        if (display)
            display->SetObjectToConsume(timedEventsController_->currentEvent()->appointment);
    } else {
        if (display)
            display->Unset();
        gameObject()->SetActive(false);
    }
}

void HomeViewEventButton::OnDestroy() {
    if (timedEventsController_) {
        timedEventsController_->EventStarted.Remove(started_);
        timedEventsController_->EventExpired.Remove(expired_);
    }
    if (AppointmentDisplay* display = appointmentDisplay.Get())
        display->Unset();
}

void HomeViewEventExpiredButton::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    timedEventsController_ = serviceLocator.GetServiceOrDefault<TimedEventsController>();
    // An event that expired before this button was built may raise no further signal, so the
    // current one is taken up front.
    timedEvent_ = timedEventsController_ ? timedEventsController_->currentEvent() : nullptr;
    viewManager_ = serviceLocator.GetService<ViewManager>();
}

void HomeViewEventExpiredButton::Awake() {
    if (!timedEventsController_) {
        SetVisibility();
        return;
    }
    // Completion and expiry share this handler: expiry stores the event to collect and shows the
    // button, while completion hides it once hasExpiredEvent is false.
    const auto keep = [this](const std::shared_ptr<TimedEventItem>& item) {
        timedEvent_ = item;
        SetVisibility();
    };
    completed_ = timedEventsController_->EventCompleted.Add(keep);
    expired_ = timedEventsController_->EventExpired.Add(keep);
    SetVisibility();
}

void HomeViewEventExpiredButton::SetVisibility() {
    gameObject()->SetActive(timedEventsController_ && timedEventsController_->hasExpiredEvent());
}

void HomeViewEventExpiredButton::OnDestroy() {
    if (timedEventsController_) {
        timedEventsController_->EventCompleted.Remove(completed_);
        timedEventsController_->EventExpired.Remove(expired_);
    }
}

void HomeViewEventExpiredButton::OnCompleteEvent() {
    if (!timedEvent_ || !viewManager_)
        return;
    // The copy keeps the item alive and unchanged for the setup callback, even if the handler
    // added in Awake reassigns timedEvent_ while the event completes.
    const auto event = timedEvent_;
    viewManager_->Show<View>(eventCompleteViewReference, [event](View* view) {
        if (auto* complete = view->GetComponentInChildren<TimedEventCompleteView>(true))
            complete->SetEvent(event);
    });
}
