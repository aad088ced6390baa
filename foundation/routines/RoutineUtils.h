#pragma once

#include <functional>

#include "engine/routines/Routine.h"

// Small waiting routines. Each does nothing until started; the callback, when
// there is one, runs on the step after the wait. A stopped routine never
// calls its callback.
class RoutineUtils {
  public:
    // Waits `seconds` of scaled game time, then calls the callback.
    static engine::Routine WaitForSecondsAndCallback(float seconds, std::function<void()> callback);
    // The same with a duration drawn now, uniformly between the bounds (both included).
    static engine::Routine WaitForRandomDurationAndCallback(float minDuration, float maxDuration,
                                                            std::function<void()> callback);
    // Waits `frames` frames, then calls the callback; 0 or less calls it on the first step.
    static engine::Routine WaitForFramesAndCallback(int frames, std::function<void()> callback);
};
