#pragma once

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"
#include "engine/scene/Component.h"

namespace engine::detail {

// Runs one lifecycle hook; an exception is logged with the object's name and
// does not stop the caller's loop.
template <class F>
void InvokeHook(const Component* component, F&& hook) {
    RunLoggingExceptions(
        hook, [component] { return component->IsAlive() ? component->name() : std::string("Component"); });
}

}  // namespace engine::detail
