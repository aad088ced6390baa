#pragma once

#include <memory>

#include "engine/scene/Component.h"

class Reward;
class RewardDisplay;
class UITagPathBase;

// One reward of the area rewards screen, with the path along which the
// screen reveals it.
class RewardsViewEntry : public engine::Component {
  public:
    RewardsViewEntry() { receivesFrameCalls_ = false; }

    engine::Ref<RewardDisplay> rewardDisplay;
    engine::Ref<UITagPathBase> path;

    void SetReward(const std::shared_ptr<Reward>& reward);
};
