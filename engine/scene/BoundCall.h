#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/ReflectedAs.h"
#include "engine/scene/Component.h"

namespace engine {

// A call bound to a component's own entry point (a button's click, an
// animation event's receiver), as templates bind them. Unlike a plain
// handler it knows its target, so copying a tree copies the binding and
// points it at the copy's component; a target outside the copied tree stays
// as it is. A target that was destroyed is skipped.
template <class... Args>
class BoundCall {
  public:
    BoundCall() = default;
    BoundCall(Component* target, std::function<void(Component&, Args...)> call)
        : target_(target), call_(std::move(call)) {}
    template <class T>
    BoundCall(T* target, void (T::*method)(Args...))
        : target_(target), call_([method](Component& c, Args... args) {
              (static_cast<T&>(c).*method)(std::forward<Args>(args)...);
          }) {}

    Component* target() const { return target_.Get(); }
    // False when the target is gone.
    bool operator()(Args... args) const {
        Component* target = target_.Get();
        if (!target || !call_)
            return false;
        call_(*target, std::forward<Args>(args)...);
        return true;
    }
    void Remap(const CloneMap& map) { target_ = map.Map(target_.Get()); }

  private:
    Ref<Component> target_;
    std::function<void(Component&, Args...)> call_;
};

// Bound calls in the order they were added.
template <class... Args>
class BoundCalls {
  public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        calls_.emplace_back(target, method);
    }
    void Add(Component* target, std::function<void(Component&, Args...)> call) {
        calls_.emplace_back(target, std::move(call));
    }
    void Clear() { calls_.clear(); }
    bool Empty() const { return calls_.empty(); }
    // Calls every binding on a snapshot (a call may add or clear bindings).
    void Invoke(Args... args) const {
        const std::vector<BoundCall<Args...>> snapshot = calls_;
        for (const auto& call : snapshot) call(args...);
    }
    void Remap(const CloneMap& map) {
        for (auto& call : calls_) call.Remap(map);
    }

  private:
    std::vector<BoundCall<Args...>> calls_;
};

}  // namespace engine

// Templates bind a call to a target's registered method (engine::ClassBuilder::Method).
template <>
struct engine::ReflectedCall<engine::BoundCall<>> {
    static constexpr bool kMany = false;
    static void Bind(BoundCall<>& field, Object& target, std::function<void(Object&)> call) {
        auto* component = dynamic_cast<Component*>(&target);
        field = BoundCall<>(component, [call = std::move(call)](Component& c) { call(c); });
    }
};
template <>
struct engine::ReflectedCall<engine::BoundCalls<>> {
    static constexpr bool kMany = true;
    static void Bind(BoundCalls<>& field, Object& target, std::function<void(Object&)> call) {
        field.Add(dynamic_cast<Component*>(&target), [call = std::move(call)](Component& c) { call(c); });
    }
};
