#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/BoundCall.h"

namespace engine {

// The entry points animation events reach, by function name. A component
// playing animations owns one; templates bind the names to a receiver
// component's own methods, and a copy of the tree keeps those bindings,
// pointed at the copy's receiver. Plain handlers belong to whoever bound
// them and are not copied. An event with no bound entry point is logged.
class AnimationEventTable {
  public:
    using Handler = std::function<void(const AnimationEvent&)>;
    AnimationEventTable() = default;
    // Copies the receiver bindings only.
    AnimationEventTable(const AnimationEventTable& other) : receivers_(other.receivers_) {}
    AnimationEventTable& operator=(const AnimationEventTable& other) {
        receivers_ = other.receivers_;
        handlers_.clear();
        return *this;
    }

    void Bind(const std::string& functionName, Handler handler) {
        receivers_.erase(functionName);
        handlers_[functionName] = std::move(handler);
    }
    template <class T>
    void Bind(const std::string& functionName, T* receiver, void (T::*method)(const AnimationEvent&)) {
        handlers_.erase(functionName);
        receivers_[functionName] = BoundCall<const AnimationEvent&>(receiver, method);
    }
    void Unbind(const std::string& functionName) {
        handlers_.erase(functionName);
        receivers_.erase(functionName);
    }
    bool IsBound(const std::string& functionName) const {
        return handlers_.count(functionName) > 0 || receivers_.count(functionName) > 0;
    }
    // Points receiver bindings inside a copied tree at the copies.
    void Remap(const CloneMap& map) {
        for (auto& [name, call] : receivers_) call.Remap(map);
    }
    // Calls the bound entry point; answers false (and logs) when there is none.
    bool Fire(const AnimationEvent& event, const std::string& context) const;
    // Fires the events whose times lie in (from, to]; a negative from includes time 0.
    void FireBetween(const AnimationClip& clip, float from, float to, const std::string& context) const;
    void FireBetween(const std::vector<AnimationEvent>& events, float from, float to,
                     const std::string& context) const;

  private:
    std::unordered_map<std::string, Handler> handlers_;
    std::unordered_map<std::string, BoundCall<const AnimationEvent&>> receivers_;
};

}  // namespace engine
