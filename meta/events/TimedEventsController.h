#pragma once

#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "foundation/locator/IServiceConsumer.h"

namespace Halvorn {
class IRoutineManager;
namespace Descriptions {
class IDescriptionDatabase;
}
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn
class AccountManager;
class BaseItem;
class CompleteTimedEventValidationCommand;
class EventBus;
class IValidationService;
class ItemConsumedEventArgs;
class LocalUser;
class MainController;
class ProgressTimedEventValidationCommand;
class StartTimedEventValidationCommand;
class TimedEventItem;
class TimedEventItemDescription;

// Starts, progresses, watches and completes the player's current timed event (the first one
// not complete; at most one is current) and tells the screens through its events.
class TimedEventsController : public engine::Object, public Halvorn::IServiceConsumer {
  public:
    using ItemPtr = std::shared_ptr<TimedEventItem>;

    TimedEventsController();
    ~TimedEventsController() override;
    TimedEventsController(const TimedEventsController&) = delete;
    TimedEventsController& operator=(const TimedEventsController&) = delete;

    engine::Event<const ItemPtr&> EventStarted;
    engine::Event<const ItemPtr&> EventProgressed;
    // Raised by the watcher within a second of the current event's end, once per watch.
    engine::Event<const ItemPtr&> EventExpired;
    engine::Event<const ItemPtr&> EventCompleted;

    ItemPtr currentEvent() const;
    bool hasEvent() const { return currentEvent() != nullptr; }
    bool hasActiveEvent() const;
    bool hasExpiredEvent() const;
    std::shared_ptr<BaseItem> tokenItem() const;
    int tokenCountRaw() const;
    // The next values need a current event.
    int previousTokenTarget() const;
    // The size of the step being counted.
    int currentTokenTarget() const;
    // The tokens within that step.
    int tokenCount() const;
    // tokenCount / currentTokenTarget, not clamped; a step of no tokens reads as full.
    float progressToNextMilestone() const;
    int milestoneLevel() const;

    // Keeps the services; runs OnUserReady now when the account manager holds a user, else at
    // the main controller's user-ready event.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnUserReady(const std::shared_ptr<LocalUser>& user);
    // Registers the three event commands and keeps them.
    void SetCommands();

    // Nothing while an event is current.
    void TryStartEvent(const TimedEventItemDescription* timedEventDescription);
    void TryProgressEvent();
    // Only once the current event has expired.
    void TryCompleteEvent();

    // While the event's game screen is open: every consumed item may reach a milestone.
    void StartWatchingTokens();
    void StopWatchingTokens();
    void StartWatchingEvent();
    void StopWatchingEvent();
    bool isWatchingEvent() const { return eventWatcherRoutine_ != nullptr; }

  private:
    void OnEventStarted();
    void OnEventProgressed();
    void OnEventCompleted(const ItemPtr& item);
    void OnEventExpired();
    void OnItemConsumed(engine::Object* sender, const ItemConsumedEventArgs& eventArgs);
    engine::Routine WatchEvent();
    LocalUser* localUser() const;
    void LeaveUserReady();

    Halvorn::IServiceLocator* serviceLocator_ = nullptr;
    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase_ = nullptr;
    IValidationService* validationService_ = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime_ = nullptr;
    AccountManager* accountManager_ = nullptr;
    EventBus* eventBus_ = nullptr;
    Halvorn::IRoutineManager* routineManager_ = nullptr;
    // Null once the routine manager is destroyed (its object may go first when the scenes go):
    // its routines went with it.
    engine::Ref<engine::Object> routineManagerAlive_;
    bool routineManagerIsObject_ = false;
    MainController* mainController_ = nullptr;
    std::optional<std::uint64_t> userReadySubscription_;
    bool watchingTokens_ = false;

    std::shared_ptr<engine::Object> eventWatcherRoutine_;
    // Seconds between two looks at the current event's time.
    const double eventWatcherFrequency_ = 1.0;

    StartTimedEventValidationCommand* startTimedEventValidationCommand_ = nullptr;
    CompleteTimedEventValidationCommand* completeTimedEventValidationCommand_ = nullptr;
    ProgressTimedEventValidationCommand* progressTimedEventValidationCommand_ = nullptr;
};
