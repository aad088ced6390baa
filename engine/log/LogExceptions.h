#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "engine/log/Log.h"

namespace engine {

// Runs `action` and stops an exception it throws there, logging it: a
// std::exception by its what(), anything else as `unknown`. `context` is the
// log entry's context: a string, or a callable that makes one (called only when
// there is something to log). True when the action threw nothing.
template <class F, class C>
bool RunLoggingExceptions(F&& action, const C& context, const char* unknown = "unknown exception") {
    const auto contextText = [&context]() -> std::string {
        if constexpr (std::is_invocable_v<const C&>)
            return context();
        else
            return std::string(context);
    };
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e.what(), contextText());
    } catch (...) {
        Log::Exception(unknown, contextText());
    }
    return false;
}

}  // namespace engine
