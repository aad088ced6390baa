#pragma once

#include "engine/math/Vector3.h"

class ItemDescription;

// What the board asks of the flying icons of a consumed item: the rewards of its consumable
// component, shown flying from where the item was. The rewardlet manager of the meta game is
// the one registered.
class IConsumableRewardletsManager {
  public:
    virtual ~IConsumableRewardletsManager() = default;
    virtual void CreateEnqueueAndPlay(const ItemDescription& itemDescription,
                                      engine::Vector3 startPosition) = 0;
};
