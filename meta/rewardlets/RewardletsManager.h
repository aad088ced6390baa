#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

// Queues rewardlets and plays them, each with the manager's delay. The queue holds handles, so
// an icon that has landed (and destroyed itself) reads as gone.
template <class T>
class RewardletsManager : public engine::Component {
  public:
    RewardletsManager() { receivesFrameCalls_ = false; }

    // Seconds each rewardlet waits before it sets off.
    float delay = 0;
    // Only summed into totalDuration, which nothing reads.
    float duration = 0;
    // Kept for the templates; nothing reads it.
    engine::AnimationCurve easingCurve;

    float totalDuration() const { return delay + duration; }
    const std::vector<engine::Ref<T>>& rewardlets() const { return _rewardlets; }

    virtual void Clear() { _rewardlets.clear(); }
    virtual void Queue(T* rewardlet) { _rewardlets.emplace_back(rewardlet); }
    virtual void Play() {
        // A rewardlet may queue or clear while it starts, so play a snapshot.
        const std::vector<engine::Ref<T>> queued = _rewardlets;
        for (int index = 0; index < static_cast<int>(queued.size()); ++index)
            if (T* rewardlet = queued[static_cast<std::size_t>(index)].Get())
                PlayRewardlet(*rewardlet, index);
    }
    virtual void PlayRewardlet(T& rewardlet, int index) {
        (void)index;
        rewardlet.Play(delay);
    }

  protected:
    std::vector<engine::Ref<T>> _rewardlets;
};
