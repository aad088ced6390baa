#pragma once

#include <functional>
#include <memory>

#include "engine/time/DateTime.h"
#include "state/commands/ValidationCommand.h"
#include "state/meta_api/RewardsDescription.h"

namespace Halvorn::Time {
class IGameDateTime;
}
class TimedEventItem;
class TimedEventItemDescription;

// What the three event commands share: the event they run for and the game clock. A run with no
// event calls only the failure callback.
class TimedEventValidationCommand : public ValidationCommand {
  public:
    const TimedEventItemDescription* eventDescription = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Run(const TimedEventItemDescription* description, Action successCallback, Action failCallback,
             bool forceFlush);
    using ValidationCommand::Run;
    void OnlineValidation() override;

  protected:
    engine::DateTime NowUtc() const;
    const TimedEventItemDescription& RequireDescription() const;
    // The player's item of the event, or null.
    std::shared_ptr<TimedEventItem> FindEventItem() const;
};

// Starts an event once per profile: the token count goes back to 0 and the event's timer starts.
class StartTimedEventValidationCommand : public TimedEventValidationCommand {
  public:
    // Writes "TryStartEvent <event>" to the log first.
    void Run(const TimedEventItemDescription* description, Action successCallback, Action failCallback,
             bool forceFlush);
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;

  private:
    engine::DateTime startedAt_;
};

// Reaches at most one milestone per run, while the event is active and the tokens suffice for the
// milestone being counted towards; the last milestone is only ever the final target.
class ProgressTimedEventValidationCommand : public TimedEventValidationCommand {
  public:
    RewardsDescription::Rewards rewards;

    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Completes an expired event, paying the merged complete rewards of every milestone reached.
class CompleteTimedEventValidationCommand : public TimedEventValidationCommand {
  public:
    using CompletedCallback = std::function<void(const std::shared_ptr<TimedEventItem>&)>;

    std::shared_ptr<TimedEventItem> timedEventItem;
    RewardsDescription::Rewards rewards;

    // The success callback is given the completed item.
    void Run(const TimedEventItemDescription* description, CompletedCallback successCallback,
             Action failCallback, bool forceFlush);
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;
};
