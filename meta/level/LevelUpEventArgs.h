#pragma once

#include <memory>
#include <vector>

#include "foundation/events/IEventArgs.h"
#include "state/costs/ResourceCostDescription.h"

class Reward;

// Posted once per level-up: the progress towards the next level after it, the XP paid and the
// rewards just applied.
class LevelUpEventArgs : public IEventArgs {
  public:
    LevelUpEventArgs(float progressToNextLevel, ResourceCostDescription cost,
                     std::vector<std::shared_ptr<Reward>> rewards)
        : progressToNextLevel(progressToNextLevel), cost(std::move(cost)), rewards(std::move(rewards)) {}

    float progressToNextLevel;
    ResourceCostDescription cost;
    std::vector<std::shared_ptr<Reward>> rewards;
};
