#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/runtime/Runtime.h"

namespace engine::testing {

// Runs frames of `frameSeconds` each until the condition holds, a few real
// milliseconds apart, so work on other threads (an HTTP transfer, a file
// write) gets the real time it needs; false once `seconds` of real time have
// passed without it.
inline bool StepUntil(Runtime& runtime, const std::function<bool()>& done, double seconds = 10,
                      double frameSeconds = 0.005) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runtime.Step(frameSeconds);
    }
    return true;
}

}  // namespace engine::testing
