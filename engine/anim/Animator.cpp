/*
 * Runs one state machine per controller layer, keeping the live parameter values and playback
 * positions here while the definitions stay in the shared, read-only controller. Rebind builds
 * that live state. Each Update passes the frame time to Advance, which moves a layer's state
 * forward, fires its events, samples its clip and then looks for a transition to start. Play and
 * the cross-fades steer the same layers from outside, rebinding first if a rebind is pending.
 * Layers hold raw pointers to states inside the controller, so they are valid only while
 * controller_ stays the one they were built from.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

// Copies the settings and shares the controller, but not the parameter values or playback
// positions. needsRebind_ keeps its initial true, so the copy starts from the defaults when it is
// enabled or first told to play.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      events(other.events),
      controller_(other.controller_) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The old layers still point into the previous controller, so they must be rebuilt before
    // anything reads them.
    Rebind();
}

void Animator::Rebind() {
    params_.clear();
    layers_.clear();
    needsRebind_ = false;
    if (!controller_)
        return;
    for (const auto& p : controller_->parameters) {
        float value = 0;
        switch (p.type) {
            case AnimatorControllerParameterType::Float:
                value = p.defaultFloat;
                break;
            case AnimatorControllerParameterType::Int:
                value = static_cast<float>(p.defaultInt);
                break;
            case AnimatorControllerParameterType::Bool:
                value = p.defaultBool ? 1.0f : 0.0f;
                break;
            // A trigger has no default to read and starts unset, at 0.
            case AnimatorControllerParameterType::Trigger:
                break;
        }
        params_.push_back(Param{p, value});
    }
    for (const auto& l : controller_->layers) {
        Layer layer;
        // With no default named, the first state is used. The state stays null in a layer without
        // states, and Advance then skips that layer.
        layer.current.state = l.defaultState.empty() ? (l.states.empty() ? nullptr : &l.states.front())
                                                     : l.Find(l.defaultState);
        layers_.push_back(layer);
    }
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    return controller_ ? controller_->parameters : std::vector<AnimatorControllerParameter>{};
}

// Returns a writable pointer from a const method, which works because params_ is mutable; getters
// and setters share this lookup. A missing name gives a warning and null, which SetParameter
// ignores and Value reads as 0.
Animator::Param* Animator::Find(const std::string& name, const std::string& forMessage) const {
    for (Param& p : params_)
        if (p.definition.name == name)
            return &p;
    Log::Warning("Parameter '" + forMessage + "' does not exist.", this->name());
    return nullptr;
}

Animator::Param* Animator::Find(int hash) const {
    for (Param& p : params_)
        if (p.definition.nameHash() == hash)
            return &p;
    Log::Warning("Parameter '" + std::to_string(hash) + "' does not exist.", name());
    return nullptr;
}

void Animator::SetParameter(Param* p, float value, bool) {
    if (!p)
        return;
    // Values of every type are stored as floats, so an int parameter drops its fraction towards
    // zero: 2.9 becomes 2 and -2.9 becomes -2.
    if (p->definition.type == AnimatorControllerParameterType::Int)
        value = std::trunc(value);
    p->value = value;
}

// Reads the controller rather than layers_, so it answers even before the first Rebind, when
// layerCount() is still 0.
std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size()))
        return {};
    return controller_->layers[static_cast<std::size_t>(layer)].name;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size()))
        return false;
    return controller_->layers[static_cast<std::size_t>(layer)].FindByHash(stateHash) != nullptr;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Param* p = nullptr;
    for (const Param& q : params_)
        if (q.definition.name == c.parameter)
            p = &q;
    // A condition on an unknown parameter fails whatever its mode, IfNot and NotEqual included,
    // and does so without a warning.
    if (!p)
        return false;
    switch (c.mode) {
        case AnimatorCondition::Mode::If:
            return p->value != 0;
        case AnimatorCondition::Mode::IfNot:
            return p->value == 0;
        case AnimatorCondition::Mode::Greater:
            return p->value > c.threshold;
        case AnimatorCondition::Mode::Less:
            return p->value < c.threshold;
        case AnimatorCondition::Mode::Equals:
            return p->value == c.threshold;
        case AnimatorCondition::Mode::NotEqual:
            return p->value != c.threshold;
    }
    return false;
}

// Runs only once a transition has been chosen, so a trigger stays set while the other conditions
// of its transition are unmet. Bools, ints and floats in the conditions keep their values.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions)
        for (Param& p : params_)
            if (p.definition.name == c.parameter &&
                p.definition.type == AnimatorControllerParameterType::Trigger)
                p.value = 0;
}

// Any-state transitions are tried before the state's own, each list in order, and the first ready
// one wins. beforeNormalized is the position before this step, needed to tell whether an exit time
// was crossed during it.
const AnimatorStateTransition* Animator::ChooseTransition(const Layer& layer, float beforeNormalized) const {
    const AnimatorState* state = layer.current.state;
    if (!state)
        return nullptr;
    const float length = state->Length();
    const float now = length > 0 ? layer.current.time / length : 1;
    auto ready = [&](const AnimatorStateTransition& t) {
        // Without a condition or an exit time nothing could ever trigger the transition, so it is
        // never ready.
        if (t.conditions.empty() && !t.hasExitTime)
            return false;
        for (const auto& c : t.conditions)
            if (!Holds(c))
                return false;
        if (!t.hasExitTime)
            return true;
        if (!state->loop)
            return now >= t.exitTime;
        // A looping state passes the exit time once per loop.
        const float fraction = t.exitTime - std::floor(t.exitTime);
        // Finds the latest crossing at or before now. With exit time 0.75, a step from 1.6 to 1.8
        // gives k = 1 and crossing 1.75, so it is ready; the next step, 1.8 to 2.0, finds 1.75
        // again, already behind it. The final test makes an exit time of 1.5 wait for the second
        // loop.
        const float k = std::floor(now - fraction);
        const float crossing = k + fraction;
        return crossing > beforeNormalized && crossing <= now && now >= t.exitTime;
    };
    // The layer's index comes from its address, so the argument must be an element of layers_, not
    // a copy.
    const auto& layerDef = controller_->layers[static_cast<std::size_t>(&layer - layers_.data())];
    for (const auto& t : layerDef.anyStateTransitions) {
        // Keeps an any-state transition from restarting the state it leads to while its conditions
        // still hold.
        if (t.destination == state->name)
            continue;
        if (ready(t))
            return &t;
    }
    for (const auto& t : state->transitions)
        if (ready(t))
            return &t;
    return nullptr;
}

// A duration of zero or less switches at once and samples the new clip right away, as AdvanceState
// will not run for it until the next Advance. Otherwise the current state stays in place and the
// target becomes next, replacing the target of a fade already under way.
void Animator::StartTransition(Layer& layer, const AnimatorState* to, float duration,
                               float offsetNormalized) {
    if (!to)
        return;
    const float startTime = offsetNormalized * to->Length();
    if (duration <= 0) {
        layer.fading = false;
        layer.current = Playing{to, startTime};
        layer.next = Playing{};
        if (to->motion)
            to->motion->SampleAt(startTime, gameObject());
        return;
    }
    layer.fading = true;
    layer.fadeDuration = duration;
    layer.fadeElapsed = 0;
    layer.next = Playing{to, startTime};
}

void Animator::AdvanceState(Playing& p, float seconds, bool fireEvents) {
    const AnimatorState* s = p.state;
    if (!s)
        return;
    const float before = p.time;
    p.time += seconds * s->speed;
    const float length = s->Length();
    if (fireEvents && length > 0) {
        // Events set on the state fire before those of its clip, over the same time range.
        auto fire = [&](float from, float to) {
            events.FireBetween(s->events, from, to, name());
            if (s->motion)
                events.FireBetween(*s->motion, from, to, name());
        };
        // Splits a step that crosses loop ends. At length 2, going from 1.5 to 4.5 fires 1.5 to 2,
        // one whole loop, then the start up to 0.5. Starting a range at -1 puts an event at time 0
        // inside it.
        if (s->loop) {
            const float lapBefore = std::floor(before / length);
            const float lapNow = std::floor(p.time / length);
            if (lapNow > lapBefore) {
                fire(before == 0 ? -1 : before - lapBefore * length, length);
                for (float lap = lapBefore + 1; lap < lapNow; lap += 1) fire(-1, length);
                const float into = p.time - lapNow * length;
                if (into > 0)
                    fire(-1, into);
            } else {
                fire(before == 0 ? -1 : before - lapBefore * length, p.time - lapNow * length);
            }
        } else if (before < length || (before == 0 && length == 0)) {
            // The range stops at the state's length, and later steps fire nothing because before
            // has then reached it.
            fire(before == 0 ? -1 : before, std::min(p.time, length));
        }
    }
    if (s->motion) {
        // Only the sampled time is wrapped or clamped; p.time keeps growing, which lets normalized
        // time count loops. At length 2 and time 4.5, a loop samples 0.5 and a non-looping state
        // samples 2.
        const float t = s->loop && length > 0 ? std::fmod(p.time, length) : std::min(p.time, length);
        s->motion->SampleAt(t, gameObject());
    }
}

void Animator::Advance(float seconds) {
    if (!controller_)
        return;
    seconds *= speed;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        if (!layer.current.state)
            continue;
        // During a fade both states advance but only the incoming one fires events, and it is
        // sampled last. No transition is considered until the fade ends.
        if (layer.fading) {
            AdvanceState(layer.current, seconds, false);
            AdvanceState(layer.next, seconds, true);
            layer.fadeElapsed += seconds;
            if (layer.fadeElapsed >= layer.fadeDuration) {
                // The incoming state keeps the time it gathered during the fade, so it carries on
                // without restarting.
                layer.current = layer.next;
                layer.next = Playing{};
                layer.fading = false;
            }
            continue;
        }
        const float length = layer.current.state->Length();
        // Must be taken before AdvanceState moves the time, or ChooseTransition could not see an
        // exit time being crossed.
        const float before = length > 0 ? layer.current.time / length : 1;
        AdvanceState(layer.current, seconds, true);
        if (const AnimatorStateTransition* t = ChooseTransition(layer, before)) {
            const AnimatorStateTransition chosen = *t;
            ConsumeTriggers(chosen);
            const auto& layerDef = controller_->layers[i];
            StartTransition(layer, layerDef.Find(chosen.destination), chosen.duration, chosen.offset);
        }
    }
}

int Animator::LayerWith(const std::string& state) const {
    if (!controller_)
        return -1;
    for (std::size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].Find(state))
            return static_cast<int>(i);
    return -1;
}

void Animator::GoTo(int layerIndex, const AnimatorState* state, float normalizedTime) {
    Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    // Taken before the fade is cancelled below: with kKeepTime, a state that is playing steadily
    // is left alone, while one caught in a fade restarts from 0.
    const bool same = layer.current.state == state && !layer.fading;
    layer.fading = false;
    layer.next = Playing{};
    if (normalizedTime == kKeepTime) {
        if (same)
            return;
        normalizedTime = 0;
    }
    layer.current = Playing{state, normalizedTime * state->Length()};
    if (state->motion)
        state->motion->SampleAt(std::min(layer.current.time, state->Length()), gameObject());
}

// Looks a state up by name on the given layer (or the first layer holding it when layer < 0),
// warning when it is missing. Resolves layer in place for the caller.
const AnimatorState* Animator::FindNamed(const std::string& state, int& layer) {
    // Must come first, since layerCount() is 0 until the layers are built and the range check
    // below would reject every layer.
    if (needsRebind_)
        Rebind();
    if (layer < 0)
        layer = LayerWith(state);
    const AnimatorState* s = (layer >= 0 && layer < layerCount())
                                 ? controller_->layers[static_cast<std::size_t>(layer)].Find(state)
                                 : nullptr;
    if (!s)
        Log::Warning("Animator.GotoState: State could not be found", name());
    return s;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const AnimatorState* s = FindNamed(state, layer);
    if (!s)
        return;
    GoTo(layer, s, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (needsRebind_)
        Rebind();
    // A negative layer searches them all and takes the first match; otherwise only the given layer
    // is tried.
    for (int i = 0; i < layerCount(); ++i) {
        if (layer >= 0 && i != layer)
            continue;
        if (const AnimatorState* s = controller_->layers[static_cast<std::size_t>(i)].FindByHash(stateHash)) {
            GoTo(i, s, normalizedTime);
            return;
        }
    }
    Log::Warning("Animator.GotoState: State could not be found", name());
}

void Animator::CrossFade(const std::string& state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    if (needsRebind_)
        Rebind();
    if (layer < 0)
        layer = LayerWith(state);
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning("Animator.GotoState: State could not be found", name());
        return;
    }
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    // The fraction is measured on the state being left: 0.25 of a 2 second state fades for 0.5
    // seconds. Without a current state the length is 0, so the switch is immediate.
    const float length = l.current.state ? l.current.state->Length() : 0;
    CrossFadeInFixedTime(state, normalizedTransitionDuration * length, layer, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer,
                                    float normalizedTimeOffset) {
    const AnimatorState* s = FindNamed(state, layer);
    if (!s)
        return;
    // kKeepTime is minus infinity and must not reach the multiplication by the state's length, so
    // it becomes an offset of 0.
    StartTransition(layers_[static_cast<std::size_t>(layer)], s, seconds,
                    normalizedTimeOffset == kKeepTime ? 0 : normalizedTimeOffset);
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (!p.state)
        return info;
    info.name = p.state->name;
    info.shortNameHash = AnimatorStringToHash(p.state->name);
    // The full path joins layer and state with a dot, so state Run on layer Base hashes as
    // Base.Run.
    info.fullPathHash = AnimatorStringToHash(GetLayerName(layer) + "." + p.state->name);
    info.length = p.state->Length();
    info.normalizedTime = info.length > 0 ? p.time / info.length : 1;
    info.speed = p.state->speed;
    info.loop = p.state->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return {};
    return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount())
        return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return l.fading ? Info(layer, l.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].fading;
}

void Animator::OnEnable() {
    if (needsRebind_)
        Rebind();
}

// Only marks the rebind. Values and states stay readable while disabled, and are reset by the next
// OnEnable, Play or cross-fade.
void Animator::OnDisable() {
    if (!keepAnimatorStateOnDisable)
        needsRebind_ = true;
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

}  // namespace engine
