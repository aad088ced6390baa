#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash() const;
};

// A test on one parameter; a transition takes place when all of its hold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalized
    // time reaches it (for looping states, each loop).
    bool hasExitTime = false;
    float exitTime = 1;
    // Cross-fade length in seconds, and where the destination starts (normalized).
    float duration = 0;
    float offset = 0;
};

// A timed state: a length (its motion's when it has one), a loop flag, a
// speed, the events it raises and the transitions out of it.
struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::shared_ptr<const AnimationClip> motion;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorStateTransition> transitions;
    float Length() const { return motion ? motion->length() : length; }
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    // Empty: the first state.
    std::string defaultState;
    // Transitions from any state, checked before the current state's own.
    std::vector<AnimatorStateTransition> anyStateTransitions;
    const AnimatorState* Find(const std::string& name) const;
    const AnimatorState* FindByHash(int hash) const;
};

// The shared description of an animator: parameters and layers of states.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
};

// The hash the animator names states and parameters by (stable across runs).
int AnimatorStringToHash(const std::string& name);

}  // namespace engine
