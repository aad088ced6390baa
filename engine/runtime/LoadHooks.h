#pragma once

#include <functional>

namespace engine {

// Static start-up hooks: code that must run once when the application comes
// up, before the first scene is built or right after it has loaded (its
// objects awake, before any Start). The executable runs them around the first
// scene load; registration usually happens from a static initializer or main.
class LoadHooks {
  public:
    enum class When { BeforeFirstScene, AfterFirstScene };

    static void Register(When when, std::function<void()> hook);
    // Runs and forgets the hooks registered for `when`, in registration order.
    // A throwing hook is logged and the others still run.
    static void Run(When when);
    static void Clear();
};

}  // namespace engine
