/*
 * Keeps two process-wide lists of start-up hooks, one for each moment, and empties a list as it
 * runs it.
 */
#include "engine/runtime/LoadHooks.h"

#include <exception>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"

namespace engine {
namespace {

std::vector<std::function<void()>>& Hooks(LoadHooks::When when) {
    // Built on first use, so a static initializer in another source file can already register
    // here.
    static std::vector<std::function<void()>> before, after;
    return when == LoadHooks::When::BeforeFirstScene ? before : after;
}

}  // namespace

void LoadHooks::Register(When when, std::function<void()> hook) {
    if (hook)
        Hooks(when).push_back(std::move(hook));
}

void LoadHooks::Run(When when) {
    std::vector<std::function<void()>> hooks;
    // Taking the list first lets a hook register another without changing the vector being looped
    // over; the new one waits for a later Run.
    hooks.swap(Hooks(when));
    for (auto& hook : hooks) RunLoggingExceptions(hook, "LoadHooks", "unknown exception in a start-up hook");
}

void LoadHooks::Clear() {
    Hooks(When::BeforeFirstScene).clear();
    Hooks(When::AfterFirstScene).clear();
}

}  // namespace engine
