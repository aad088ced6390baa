/*
 * Holds curves and events, and writes the curves' values to a tree of objects. Paths are looked up
 * anew at each sampling, so no target pointers are kept.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimatedProperty.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AnimationClip::AddCurve(AnimationCurve curve, std::function<void(float)> set) {
    // A curve can lengthen the clip but not shorten it: length 1 with a last key at 1.5 becomes
    // 1.5.
    length_ = std::max(length_, curve.LastKeyTime());
    bindings_.push_back(Binding{std::move(curve), std::move(set), {}, {}});
}

void AnimationClip::AddCurve(AnimationCurve curve, std::string path, std::string property) {
    length_ = std::max(length_, curve.LastKeyTime());
    bindings_.push_back(Binding{std::move(curve), nullptr, std::move(path), std::move(property)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound puts an event after others of the same time, so ties fire in the order added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::SampleAt(float time, GameObject* root) const {
    for (const Binding& b : bindings_) {
        // A bound setter needs no root, so it runs even when root is null.
        if (b.set) {
            b.set(b.curve.Evaluate(time));
            continue;
        }
        if (!root)
            continue;
        // A path that names no object, or a property it lacks, is skipped, as a missing binding.
        GameObject* target = b.path.empty() ? root : root->Find(b.path);
        if (target)
            SetAnimatedProperty(*target, b.property, b.curve.Evaluate(time));
    }
}

}  // namespace engine
