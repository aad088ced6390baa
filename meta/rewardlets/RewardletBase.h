#pragma once

#include "engine/scene/Component.h"

// A flying reward icon as the rewardlet managers see it: something that can be played with a
// delay and tells whether it is still in flight.
class RewardletBase : public engine::Component {
  public:
    virtual bool IsPlaying() const = 0;
    virtual void Play(float delay) = 0;
};
