/*
 * Feeds each frame's clock reading and length to two samplers, one that groups frames into time
 * slices and one set up with a maximum sample count, and derives the recent frame rate from the
 * second.
 */
#include "services/analytics/samplers/GamePerformanceAnalytics.h"

#include "engine/runtime/Time.h"

GamePerformanceAnalytics::GamePerformanceAnalytics()
    : GamePerformanceAnalytics(static_cast<float>(engine::Time::unscaledTime())) {}

GamePerformanceAnalytics::GamePerformanceAnalytics(float startTime)
    : fpsSampler(FPS_SLICE_DURATION, startTime) {}

void GamePerformanceAnalytics::Update() {
    Update(static_cast<float>(engine::Time::unscaledTime()), engine::Time::unscaledDeltaTime());
}

void GamePerformanceAnalytics::Update(float unscaledTime, float unscaledDeltaTime) {
    if (!_enabled)
        return;
    if (skipFrame) {
        // Moving the clock without adding a sample keeps the skipped time out of the open slice;
        // otherwise a long pause would close that slice and record empty ones as 0 frames per
        // second.
        fpsSampler.SetLastTime(unscaledTime);
        skipFrame = false;
        return;
    }
    fpsSampler.AddSample(unscaledTime, unscaledDeltaTime);
    constrainedFpsSampler.AddSample(unscaledDeltaTime);
}

void GamePerformanceAnalytics::enabled(bool value) {
    if (value == _enabled)
        return;
    _enabled = value;
    if (!value)
        skipFrame = true;
}

float GamePerformanceAnalytics::GetFpsAverageLastFrames() const {
    const float sum = constrainedFpsSampler.GetSum();
    // Frames divided by their summed seconds: 60 frames over 1.5 seconds give 40. A zero sum
    // returns 0 instead of dividing by it.
    return sum == 0.0f ? 0.0f : static_cast<float>(constrainedFpsSampler.sampleCount()) / sum;
}
