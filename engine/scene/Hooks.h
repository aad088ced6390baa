#pragma once

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/HookFailureWatch.h"
#include "engine/scene/SceneLoop.h"

namespace engine::detail {

// Runs one lifecycle hook; an exception is logged with the object's name and
// does not stop the caller's loop (a HookFailureWatch in scope remembers it). A hook that destroys its own
// object at once goes on running in memory that stays until the hook has returned.
template <class F>
void InvokeHook(const Component* component, F&& hook) {
    const SceneLoop::DestroyHold hold;
    RunLoggingExceptions(
        [&hook] {
            try {
                hook();
            } catch (...) {
                HookFailureWatch::Record(std::current_exception());
                throw;
            }
        },
        [component] { return component->IsAlive() ? component->name() : std::string("Component"); });
}

}  // namespace engine::detail
