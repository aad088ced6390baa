#pragma once

#include <vector>

namespace engine {

// One key of a curve: a value at a time, with the slopes on its two sides.
// An infinite tangent makes the curve hold the previous key's value (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve of keys evaluated with cubic Hermite interpolation between
// neighbouring keys; before the first key and after the last it holds the end
// values. Used for fades, custom eases and text reveal speeds.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line and an ease-in-out (flat tangents) between two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts a key in time order; answers its index, or -1 when a key already
    // sits at that time (the curve is left as it was).
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    // Replaces a key and keeps the order; answers the key's new index.
    int MoveKey(int index, const Keyframe& key);

    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }
    // Time of the last key (0 for an empty curve).
    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
