#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

// What the animator says about a layer's current (or next) state.
struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    // Seconds of the state; normalized time counts loops (1.5 is half way
    // through the second loop) and goes past 1 once a non-looping state ended.
    float length = 0;
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

// Plays a controller's state machines, one per layer: parameters by name or
// hash (floats, ints, bools and triggers, a trigger consumed by the
// transition it fires), transitions with conditions and exit times, Play and
// cross-fades, and the states' events reaching the entry points bound in its
// event table.
class Animator : public Component {
  public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    Animator(const Animator& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }
    void RemapReferences(const CloneMap& map) override { events.Remap(map); }

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    float speed = 1;
    bool keepAnimatorStateOnDisable = false;
    // Entry points of the states' events; a copy keeps the receiver bindings, pointed at its own receivers.
    AnimationEventTable events;

    static int StringToHash(const std::string& name) { return AnimatorStringToHash(name); }

    void SetTrigger(const std::string& name) { SetParameter(Find(name, name), 1, true); }
    void SetTrigger(int hash) { SetParameter(Find(hash), 1, true); }
    void ResetTrigger(const std::string& name) { SetParameter(Find(name, name), 0, true); }
    void ResetTrigger(int hash) { SetParameter(Find(hash), 0, true); }
    void SetBool(const std::string& name, bool value) {
        SetParameter(Find(name, name), value ? 1.0f : 0.0f, true);
    }
    void SetBool(int hash, bool value) { SetParameter(Find(hash), value ? 1.0f : 0.0f, true); }
    bool GetBool(const std::string& name) const { return Value(Find(name, name)) != 0; }
    bool GetBool(int hash) const { return Value(Find(hash)) != 0; }
    void SetInteger(const std::string& name, int value) {
        SetParameter(Find(name, name), static_cast<float>(value), true);
    }
    void SetInteger(int hash, int value) { SetParameter(Find(hash), static_cast<float>(value), true); }
    int GetInteger(const std::string& name) const { return static_cast<int>(Value(Find(name, name))); }
    int GetInteger(int hash) const { return static_cast<int>(Value(Find(hash))); }
    void SetFloat(const std::string& name, float value) { SetParameter(Find(name, name), value, true); }
    void SetFloat(int hash, float value) { SetParameter(Find(hash), value, true); }
    float GetFloat(const std::string& name) const { return Value(Find(name, name)); }
    float GetFloat(int hash) const { return Value(Find(hash)); }
    int parameterCount() const { return controller_ ? static_cast<int>(controller_->parameters.size()) : 0; }
    std::vector<AnimatorControllerParameter> parameters() const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Jumps to a state (layer -1: the first layer with it). normalizedTime
    // kKeepTime starts a new state from 0 and leaves the current one as it is.
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Fades to a state over a fraction of the current state's length, or over seconds.
    void CrossFade(const std::string& state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = -1,
                              float normalizedTimeOffset = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to; empty (no name) outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Parameters back to their defaults and every layer to its default state.
    void Rebind();
    // Advances by seconds (Update does this with the frame's time).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Playing {
        const AnimatorState* state = nullptr;
        float time = 0;
    };
    struct Layer {
        Playing current;
        Playing next;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        bool fading = false;
    };
    struct Param {
        AnimatorControllerParameter definition;
        float value = 0;
    };

    Param* Find(const std::string& name, const std::string& forMessage) const;
    Param* Find(int hash) const;
    void SetParameter(Param* p, float value, bool /*unused*/);
    float Value(const Param* p) const { return p ? p->value : 0; }
    bool Holds(const AnimatorCondition& c) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    const AnimatorStateTransition* ChooseTransition(const Layer& layer, float beforeNormalized) const;
    void StartTransition(Layer& layer, const AnimatorState* to, float duration, float offsetNormalized);
    void AdvanceState(Playing& p, float seconds, bool fireEvents);
    void GoTo(int layerIndex, const AnimatorState* state, float normalizedTime);
    int LayerWith(const std::string& state) const;
    const AnimatorState* FindNamed(const std::string& state, int& layer);
    AnimatorStateInfo Info(int layer, const Playing& p) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Layer> layers_;
    mutable std::vector<Param> params_;
    bool needsRebind_ = true;
};

}  // namespace engine
