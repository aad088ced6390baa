#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::AddCurve(AnimationCurve curve, std::function<void(float)> set) {
    length_ = std::max(length_, curve.LastKeyTime());
    bindings_.push_back(Binding{std::move(curve), std::move(set)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::SampleAt(float time) const {
    for (const Binding& b : bindings_)
        if (b.set)
            b.set(b.curve.Evaluate(time));
}

}  // namespace engine
