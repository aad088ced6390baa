#pragma once

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace engine::detail {

// Runs one lifecycle hook; an exception is logged with the object's name and
// does not stop the caller's loop.
template <class F>
void InvokeHook(const Component* component, F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), component->IsAlive() ? component->name() : std::string("Component"));
    } catch (...) {
        Log::Exception("unknown exception",
                       component->IsAlive() ? component->name() : std::string("Component"));
    }
}

}  // namespace engine::detail
