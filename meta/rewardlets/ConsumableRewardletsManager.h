#pragma once

#include "meta/rewardlets/ItemRewardletsManager.h"

// Plays the icons of what a consumed item gives, under the tag "Consumable". Only an item with
// a template for that tag shows one: the default template is not used here.
class ConsumableRewardletsManager : public ItemRewardletsManager {
  public:
    static constexpr const char* Tag = "Consumable";

    RewardletBase* CreateAndEnqueue(const ItemDescription* itemDescription, engine::Vector3 startPosition);
    void Play() override;
};
