#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/costs/ResourceCostDescription.h"

class Reward;
class ResourceRewardDescription;

// What the observer found out about a board item for an event.
class GameplayBoardItemEventParams {
  public:
    std::string itemId;
    std::string itemName;
    std::string itemLevel;
    std::string familyId;
    int row = 0;
    int column = 0;
    const ResourceRewardDescription* reward = nullptr;
};

// A producer whose timer was skipped, and what the skip cost.
class GameplayGeneratorItemEventParams {
  public:
    std::string itemId;
    std::string familyId;
    std::string generatorName;
    std::string generatorLevel;
    int generatorCountSameType = 0;
    ResourceCostList costs;
};

// A completed order: what it asked for and what it paid.
class GameplayOrderCompleteEventParams {
  public:
    std::string orderName;
    int orderId = 0;
    int familyId = 0;
    std::string itemName;
    std::string itemId;
    std::string itemLevel;
    std::vector<std::shared_ptr<Reward>> rewards;
};
