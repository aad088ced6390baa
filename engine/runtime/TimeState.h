/*
 * Holds the time values and settings that the runtime and the Time accessors share.
 */
#pragma once

#include "engine/runtime/Clock.h"
#include "engine/runtime/Time.h"

namespace engine {

// The values behind Time, written by the runtime only.
struct Time::State {
    int frameCount = 0;
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    // Not owned; the runtime sets it and resets it before its clock is destroyed.
    const Clock* clock = nullptr;
    double startReading = 0;
    double lastReading = 0;
    // Scaled seconds not yet used up by fixed steps.
    double fixedAccumulator = 0;

    // Restores the settings to their defaults too, not just the counters.
    void Reset() { *this = State{}; }
};

}  // namespace engine
