#pragma once

#include <memory>

#include "foundation/events/IEventArgs.h"

class RewardsDescription;
class TimedEventItem;

// About one timed event of the player.
class TimedEventArgs : public IEventArgs {
  public:
    explicit TimedEventArgs(std::shared_ptr<TimedEventItem> item) : item(std::move(item)) {}
    std::shared_ptr<TimedEventItem> item;
};

// Posted once per milestone reached, with the progress rewards of that milestone.
class TimedEventRewardArgs : public TimedEventArgs {
  public:
    TimedEventRewardArgs(std::shared_ptr<TimedEventItem> item, const RewardsDescription* rewards)
        : TimedEventArgs(std::move(item)), rewards(rewards) {}
    const RewardsDescription* rewards;
};
