#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/reflection/ReflectedAs.h"

namespace engine {

// The written forms of clips and animator controllers, as content holds them
// (a template's animator, a site's change). Each is a reflected record; a
// clip's curves drive properties by path, so one clip serves every copy.
struct KeyframeRecord : Object {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

struct CurveRecord : Object {
    std::string path;
    std::string property;
    std::vector<KeyframeRecord> keys;
};

struct AnimationEventRecord : Object {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

struct AnimationClipRecord : Object {
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<CurveRecord> curves;
    std::vector<AnimationEventRecord> events;
};

struct AnimatorParameterRecord : Object {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorConditionRecord : Object {
    AnimatorCondition::Mode mode = AnimatorCondition::Mode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransitionRecord : Object {
    std::string destination;
    std::vector<AnimatorConditionRecord> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
};

struct AnimatorStateRecord : Object {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::shared_ptr<AnimationClipRecord> motion;
    std::vector<AnimationEventRecord> events;
    std::vector<AnimatorTransitionRecord> transitions;
};

struct AnimatorLayerRecord : Object {
    std::string name;
    std::vector<AnimatorStateRecord> states;
    std::string defaultState;
    std::vector<AnimatorTransitionRecord> anyStateTransitions;
};

struct AnimatorControllerRecord : Object {
    std::string name;
    std::vector<AnimatorParameterRecord> parameters;
    std::vector<AnimatorLayerRecord> layers;
};

AnimationClipRecord RecordOf(const AnimationClip& clip);
std::shared_ptr<AnimationClip> ClipOf(const AnimationClipRecord& record);
AnimatorControllerRecord RecordOf(const AnimatorController& controller);
std::shared_ptr<const AnimatorController> ControllerOf(const AnimatorControllerRecord& record);

// Registers the records, their enumerations and the animation components
// (Animation with its clip, Animator with its controller). Safe to call more than once.
void RegisterAnimationTypes();

}  // namespace engine

// A clip field holds the clip's record; an empty pointer writes as an empty clip.
template <>
struct engine::ReflectedAs<std::shared_ptr<engine::AnimationClip>> {
    using Stored = AnimationClipRecord;
    static Stored Store(const std::shared_ptr<AnimationClip>& clip) {
        return clip ? RecordOf(*clip) : Stored{};
    }
    static std::shared_ptr<AnimationClip> Load(const Stored& record) { return ClipOf(record); }
};

template <>
struct engine::ReflectedAs<std::shared_ptr<const engine::AnimatorController>> {
    using Stored = AnimatorControllerRecord;
    static Stored Store(const std::shared_ptr<const AnimatorController>& controller) {
        return controller ? RecordOf(*controller) : Stored{};
    }
    static std::shared_ptr<const AnimatorController> Load(const Stored& record) {
        return ControllerOf(record);
    }
};
