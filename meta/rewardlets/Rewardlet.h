#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "foundation/math/MathUtils.h"
#include "meta/rewardlets/RewardletBase.h"

namespace engine {
class Transform;
}

// One flying reward icon: it pops out where the reward was earned, bounces a little way off,
// pauses, then flies to its target, tells the target it has landed and destroys itself. The
// template may change any of the timings below.
class Rewardlet : public RewardletBase {
  public:
    Rewardlet() { receivesFrameCalls_ = false; }

    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 fromPosition;
    engine::Ease bounceEase = engine::Ease::OutQuint;
    // World units from the start point.
    FloatRange bounceRange{0.2f, 0.8f};
    // Seconds; an upper bound of 0 or less skips the bounce.
    FloatRange bounceDuration{0.8f, 1.5f};
    float intervalDuration = 1.0f;
    engine::Ease flyEase = engine::Ease::InQuad;
    float flyDuration = 0.6f;
    std::shared_ptr<engine::Sequence> sequence;

    bool IsPlaying() const override { return sequence && sequence->IsPlaying(); }
    // Stores the start (world) and the target, moves there and activates the icon.
    void Initialize(engine::Vector3 from, engine::Transform* target);
    // Builds and starts the flight. The target's position is taken now, in the space of the
    // icon's parent. An icon without a live target makes no flight: it destroys itself at once.
    void Play(float delay) override;
    // Appends a pause of `duration` seconds when it is positive.
    static void SetInterval(engine::Sequence& sequence, float duration);

    void OnDestroy() override;

  private:
    void Land();
};
