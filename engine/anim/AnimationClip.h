#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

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

// Keyed values over time, plus the events the clip raises. Each curve drives
// one property of an object found by its path below the object playing the
// clip ("" is that object, "Panel/Icon" a descendant), so one clip shared by
// copies of a tree drives each copy's own objects. A curve may instead drive
// a setter bound when the clip is made; such a clip belongs to one object.
class AnimationClip : public Object {
  public:
    struct Binding {
        AnimationCurve curve;
        std::function<void(float)> set;
        std::string path;
        std::string property;
    };

    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once)
        : wrapMode(wrapMode), name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    // Seconds; at least the last key of any curve.
    float length() const { return length_; }
    WrapMode wrapMode;
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    void AddCurve(AnimationCurve curve, std::function<void(float)> set);
    // A curve driving a property (see SetAnimatedProperty) of the object at path.
    void AddCurve(AnimationCurve curve, std::string path, std::string property);
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }
    const std::vector<Binding>& bindings() const { return bindings_; }
    // Writes every curve's value at a time of the clip, on the objects below root.
    void SampleAt(float time, GameObject* root) const;
    void SampleAt(float time) const { SampleAt(time, nullptr); }

  private:
    std::string name_;
    float length_;
    std::vector<Binding> bindings_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
