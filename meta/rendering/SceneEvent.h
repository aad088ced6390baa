#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/BoundCall.h"

// An event a template configures (calls bound to components' own entry points, such as an
// animation's Play) that code may also listen to. A copy of the component keeps the template's
// bindings, pointed at the copy's components, and none of the code listeners.
class SceneEvent {
  public:
    SceneEvent() = default;
    SceneEvent(const SceneEvent& other) : bound(other.bound) {}
    SceneEvent& operator=(const SceneEvent& other) {
        bound = other.bound;
        listeners.Clear();
        return *this;
    }

    engine::BoundCalls<> bound;
    engine::Event<> listeners;

    // The bound calls, then the listeners.
    void Invoke() const {
        bound.Invoke();
        listeners();
    }
    void Remap(const engine::CloneMap& map) { bound.Remap(map); }
};

// Templates bind calls to a scene event as to a list of bound calls.
template <>
struct engine::ReflectedCall<SceneEvent> {
    static constexpr bool kMany = true;
    static void Bind(SceneEvent& field, Object& target, std::function<void(Object&)> call) {
        engine::ReflectedCall<engine::BoundCalls<>>::Bind(field.bound, target, std::move(call));
    }
};
