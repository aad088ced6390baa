#pragma once

#include <memory>
#include <vector>

#include "state/costs/ResourceCostDescription.h"

class Reward;
class ResourceReward;

// An energy refill the player bought.
class RechargeableItemRefilledEventParams {
  public:
    int secondsTillNextEnergy = 0;
    std::shared_ptr<ResourceReward> reward;
    ResourceCostList costs;
};

// A level-up: the progress after it, its rewards and what it cost.
class LevelUpEventParams {
  public:
    float levelProgress = 0.0f;
    std::vector<std::shared_ptr<Reward>> rewards;
    ResourceCostDescription cost;
};
