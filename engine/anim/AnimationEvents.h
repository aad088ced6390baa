#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The entry points animation events reach, by function name. A component
// playing animations owns one; prefab factories bind the names to the
// component's own methods. An event with no bound entry point is logged.
class AnimationEventTable {
  public:
    using Handler = std::function<void(const AnimationEvent&)>;
    void Bind(const std::string& functionName, Handler handler) {
        handlers_[functionName] = std::move(handler);
    }
    void Unbind(const std::string& functionName) { handlers_.erase(functionName); }
    bool IsBound(const std::string& functionName) const { return handlers_.count(functionName) > 0; }
    // Calls the bound entry point; answers false (and logs) when there is none.
    bool Fire(const AnimationEvent& event, const std::string& context) const;
    // Fires the events whose times lie in (from, to]; a negative from includes time 0.
    void FireBetween(const AnimationClip& clip, float from, float to, const std::string& context) const;
    void FireBetween(const std::vector<AnimationEvent>& events, float from, float to,
                     const std::string& context) const;

  private:
    std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace engine
