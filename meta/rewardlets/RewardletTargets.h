#pragma once

#include <string>

#include "engine/scene/BoundCall.h"
#include "engine/scene/Component.h"

class Rewardlet;

// Components on a rewardlet's target that want to know when an icon sets off towards it...
class IRewardletStartTarget {
  public:
    virtual ~IRewardletStartTarget() = default;
    virtual void OnRewardletStarted(Rewardlet& rewardlet) = 0;
};

// ...and when it lands.
class IRewardletCompleteTarget {
  public:
    virtual ~IRewardletCompleteTarget() = default;
    virtual void OnRewardletCompleted(Rewardlet& rewardlet) = 0;
};

// Forwards both moments to calls bound in the template (a counter that pulses, a sound).
class RewardletTargetReceiver : public engine::Component,
                                public IRewardletStartTarget,
                                public IRewardletCompleteTarget {
  public:
    RewardletTargetReceiver() { receivesFrameCalls_ = false; }

    engine::BoundCalls<> flyIconStarted;
    engine::BoundCalls<> flyIconCompleted;

    void OnRewardletStarted(Rewardlet& rewardlet) override;
    void OnRewardletCompleted(Rewardlet& rewardlet) override;
};

// Plays a clip of the target's animation player when an icon lands on it.
class AnimatedRewardletTarget : public engine::Component, public IRewardletCompleteTarget {
  public:
    AnimatedRewardletTarget() { receivesFrameCalls_ = false; }

    // The name of the clip to play.
    std::string completeAnimation;

    void OnRewardletCompleted(Rewardlet& rewardlet) override;
};
