/*
 * Drives one timed event of the player through start, progress, expiry and completion.
 * AssignServices has to run first: it stores the services and, once a user exists, the validation
 * commands are registered and the watcher starts. The Try methods check their conditions, run a
 * command and raise a public event from its success callback. Event and token values are looked up
 * afresh on each call, so no copy of them is held here. Consumed items retry the progress, and a
 * polling routine notices the end.
 */
#include "meta/events/TimedEventsController.h"

#include "board/consumables/ItemConsumedEventArgs.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/routines/IRoutineManager.h"
#include "foundation/time/IGameDateTime.h"
#include "meta/events/TimedEventCommands.h"
#include "meta/events/TimedEventItem.h"
#include "shell/main/MainController.h"
#include "state/accounts/AccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemIdConstants.h"
#include "state/user/LocalUser.h"

TimedEventsController::TimedEventsController() = default;

// The ready callback, the bus subscription and the watcher routine all point to this object, so
// they are withdrawn before its members go.
TimedEventsController::~TimedEventsController() {
    LeaveUserReady();
    StopWatchingTokens();
    StopWatchingEvent();
}

LocalUser* TimedEventsController::localUser() const {
    return accountManager_ ? accountManager_->localUser.get() : nullptr;
}

TimedEventsController::ItemPtr TimedEventsController::currentEvent() const {
    LocalUser* user = localUser();
    if (!user)
        return nullptr;
    // A completed event stays among the user's items, so it has to be skipped here; one that has
    // expired but is not completed still counts as current.
    return user->FindItem<TimedEventItem>([](const TimedEventItem& item) { return !item.isComplete; });
}

bool TimedEventsController::hasActiveEvent() const {
    const auto current = currentEvent();
    return current && gameDateTime_ && current->IsActive(gameDateTime_->NowUtc());
}

bool TimedEventsController::hasExpiredEvent() const {
    const auto current = currentEvent();
    return current && gameDateTime_ && current->IsExpired(gameDateTime_->NowUtc());
}

std::shared_ptr<BaseItem> TimedEventsController::tokenItem() const {
    LocalUser* user = localUser();
    return user ? user->FindItem(ItemIdConstants::EVENT_TOKEN_CURRENCY_ID) : nullptr;
}

int TimedEventsController::tokenCountRaw() const {
    const auto tokens = tokenItem();
    return tokens ? tokens->GetCount() : 0;
}

int TimedEventsController::previousTokenTarget() const {
    const auto current = currentEvent();
    const TimedEventMilestone* previous = current ? current->previousMilestone() : nullptr;
    return previous ? previous->tokenCount : 0;
}

int TimedEventsController::currentTokenTarget() const {
    const auto current = currentEvent();
    const TimedEventMilestone* milestone = current ? current->currentMilestone() : nullptr;
    // Milestone targets are running totals, so the step is a difference: with targets 10, 25 and
    // 50 at index 2 it is 50 - 25 = 25.
    return (milestone ? milestone->tokenCount : 0) - previousTokenTarget();
}

int TimedEventsController::tokenCount() const {
    return tokenCountRaw() - previousTokenTarget();
}

float TimedEventsController::progressToNextMilestone() const {
    const int target = currentTokenTarget();
    // Guards the division. With no current event both targets are 0, so that case reads as full
    // too.
    if (target == 0)
        return 1.0f;
    return static_cast<float>(tokenCount()) / static_cast<float>(target);
}

int TimedEventsController::milestoneLevel() const {
    const auto current = currentEvent();
    return (current ? current->milestoneIndex : 0) + 1;
}

void TimedEventsController::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    serviceLocator_ = &serviceLocator;
    descriptionDatabase_ = serviceLocator.GetService<Halvorn::Descriptions::IDescriptionDatabase>();
    validationService_ = serviceLocator.GetService<IValidationService>();
    gameDateTime_ = serviceLocator.GetService<Halvorn::Time::IGameDateTime>();
    accountManager_ = serviceLocator.GetService<AccountManager>();
    eventBus_ = serviceLocator.GetService<EventBus>();
    routineManager_ = serviceLocator.GetService<Halvorn::IRoutineManager>();
    routineManagerAlive_ = dynamic_cast<engine::Object*>(routineManager_);
    // Remembers whether the manager can be tracked at all. Without this, an empty ref could not be
    // told apart from a manager that never was an engine object.
    routineManagerIsObject_ = routineManagerAlive_.Get() != nullptr;
    mainController_ = serviceLocator.GetServiceOrDefault<MainController>();
    if (accountManager_->localUser) {
        OnUserReady(accountManager_->localUser);
    } else if (mainController_) {
        userReadySubscription_ = mainController_->UserReadyEvent().Add(
            [this](std::shared_ptr<LocalUser> user) { OnUserReady(user); });
    }
}

void TimedEventsController::LeaveUserReady() {
    if (userReadySubscription_ && mainController_)
        mainController_->UserReadyEvent().Remove(*userReadySubscription_);
    userReadySubscription_.reset();
}

void TimedEventsController::OnUserReady(const std::shared_ptr<LocalUser>&) {
    // Makes the ready subscription one-shot, so a later ready event does not register the commands
    // again; it does nothing when AssignServices made the call directly.
    LeaveUserReady();
    SetCommands();
    StartWatchingEvent();
}

void TimedEventsController::SetCommands() {
    validationService_->RegisterCommand<StartTimedEventValidationCommand>();
    startTimedEventValidationCommand_ = &validationService_->GetCommand<StartTimedEventValidationCommand>();
    validationService_->RegisterCommand<CompleteTimedEventValidationCommand>();
    completeTimedEventValidationCommand_ =
        &validationService_->GetCommand<CompleteTimedEventValidationCommand>();
    validationService_->RegisterCommand<ProgressTimedEventValidationCommand>();
    progressTimedEventValidationCommand_ =
        &validationService_->GetCommand<ProgressTimedEventValidationCommand>();
}

void TimedEventsController::TryStartEvent(const TimedEventItemDescription* timedEventDescription) {
    if (hasEvent() || !startTimedEventValidationCommand_)
        return;
    // No failure callback is passed, so a refused start raises nothing; a caller notices only that
    // EventStarted did not come.
    startTimedEventValidationCommand_->Run(
        timedEventDescription, [this] { OnEventStarted(); }, nullptr, false);
}

void TimedEventsController::OnEventStarted() {
    EventStarted.Invoke(currentEvent());
    StartWatchingEvent();
}

// One successful run moves the event by one milestone, so a caller with tokens for several has to
// call again.
void TimedEventsController::TryProgressEvent() {
    const auto current = currentEvent();
    if (!current || !progressTimedEventValidationCommand_)
        return;
    progressTimedEventValidationCommand_->Run(
        current->itemDescription(), [this] { OnEventProgressed(); }, nullptr, false);
}

void TimedEventsController::OnEventProgressed() {
    EventProgressed.Invoke(currentEvent());
}

void TimedEventsController::TryCompleteEvent() {
    if (!hasExpiredEvent() || !completeTimedEventValidationCommand_)
        return;
    // The expiry check above guarantees a current event. The callback is handed the item because
    // currentEvent() no longer finds it once it is complete.
    completeTimedEventValidationCommand_->Run(
        currentEvent()->itemDescription(), [this](const ItemPtr& item) { OnEventCompleted(item); }, nullptr,
        false);
}

void TimedEventsController::OnEventCompleted(const ItemPtr& item) {
    EventCompleted.Invoke(item);
}

void TimedEventsController::StartWatchingTokens() {
    if (eventBus_ && !watchingTokens_) {
        eventBus_->Subscribe<ItemConsumedEventArgs>(this, &TimedEventsController::OnItemConsumed);
        watchingTokens_ = true;
    }
    // Tokens gathered before the watch began may already reach a milestone, and no consumed item
    // would report them.
    TryProgressEvent();
}

void TimedEventsController::StopWatchingTokens() {
    if (eventBus_ && watchingTokens_)
        eventBus_->Unsubscribe<ItemConsumedEventArgs>(this, &TimedEventsController::OnItemConsumed);
    watchingTokens_ = false;
}

void TimedEventsController::OnItemConsumed(engine::Object*, const ItemConsumedEventArgs&) {
    TryProgressEvent();
}

void TimedEventsController::StartWatchingEvent() {
    StopWatchingEvent();
    // An event that is already over gets no watcher, so EventExpired is not raised for it; callers
    // learn of it through hasExpiredEvent().
    if (hasActiveEvent() && routineManager_)
        eventWatcherRoutine_ = routineManager_->StartRoutine(WatchEvent());
}

void TimedEventsController::StopWatchingEvent() {
    // The raw manager pointer stays non-null after the manager is destroyed, so only the ref can
    // show that it must not be called any more.
    const bool managerGone = routineManagerIsObject_ && !routineManagerAlive_.Get();
    if (eventWatcherRoutine_ && routineManager_ && !managerGone)
        routineManager_->StopRoutine(eventWatcherRoutine_);
    eventWatcherRoutine_.reset();
}

engine::Routine TimedEventsController::WatchEvent() {
    while (true) {
        co_yield engine::WaitForSeconds(eventWatcherFrequency_);
        if (hasExpiredEvent()) {
            OnEventExpired();
            co_return;
        }
    }
}

// Runs inside the watcher routine. Listeners are called before the handle is dropped, so
// isWatchingEvent() is still true for them.
void TimedEventsController::OnEventExpired() {
    EventExpired.Invoke(currentEvent());
    StopWatchingEvent();
}
