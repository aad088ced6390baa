#pragma once

#include <string>

#include "meta/rewardlets/ItemRewardletsManager.h"

class Reward;

// Plays the icons of an order's payment, flying off the order card under the tag "Board".
// Icons sit at the scene root; the list is emptied as soon as they set off.
class OrdersRewardletsManager : public ItemRewardletsManager {
  public:
    static constexpr const char* Tag = "Board";

    // The item's template for the tag, else its default one.
    RewardletBase* CreateAndEnqueue(const std::string& tag, const ItemDescription* itemDescription,
                                    engine::Vector3 startPosition);
    // The icon of the reward's item; none for a reward without one (an order-capacity reward).
    RewardletBase* CreateAndEnqueue(const std::string& tag, const Reward& reward,
                                    engine::Vector3 startPosition);
    void Play() override;
};
