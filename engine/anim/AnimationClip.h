#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// A call an animation makes at a moment of its clip: the receiver's entry
// point named functionName, with the event's parameters.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    const Object* objectReferenceParameter = nullptr;
};

// Keyed values over time: each curve drives one property through a setter
// bound when the clip is made (prefab factories bind them to their objects),
// plus the events the clip raises.
class AnimationClip : public Object {
  public:
    struct Binding {
        AnimationCurve curve;
        std::function<void(float)> set;
    };

    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once)
        : wrapMode(wrapMode), name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    // Seconds; at least the last key of any curve.
    float length() const { return length_; }
    WrapMode wrapMode;
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    void AddCurve(AnimationCurve curve, std::function<void(float)> set);
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Writes every curve's value at a time of the clip.
    void SampleAt(float time) const;

  private:
    std::string name_;
    float length_;
    std::vector<Binding> bindings_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
