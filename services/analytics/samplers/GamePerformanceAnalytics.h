#pragma once

#include <optional>

#include "services/analytics/samplers/PerformanceSamplers.h"

// The frame-rate record of one board session: fed once per frame by the
// gameplay observer, read when the session's exit event is built.
class GamePerformanceAnalytics {
  public:
    static constexpr float FPS_SLICE_DURATION = 3.0f;
    static constexpr int FPS_MAX_SAMPLE_COUNT = 60;

    GamePerformanceAnalytics();
    // Clock readings of a test; the engine's unscaled time and frame time otherwise.
    explicit GamePerformanceAnalytics(float startTime);

    void Update();
    void Update(float unscaledTime, float unscaledDeltaTime);

    bool enabled() const { return _enabled; }
    // Switching it off also skips the first frame after it is switched on again,
    // so the time while it was off does not count.
    void enabled(bool value);
    // Skips the next frame only.
    void Disable() { skipFrame = true; }

    std::optional<double> GetFpsAverage() const { return fpsSampler.GetAverage(); }
    std::optional<float> GetFpsMedian() const { return fpsSampler.GetMedian(); }
    // The rate that 95 % of the slices reach or exceed: the 0.05 percentile.
    std::optional<float> GetFpsP95() const { return fpsSampler.GetPercentile(0.05f); }
    float GetFrozenFramesPercentage() const { return fpsSampler.GetFrozenFramesPercentage(); }
    float GetFpsAverageLastFrames() const;

    FpsAnalyticsSampler fpsSampler;
    ConstrainedAnalyticsSampler<float> constrainedFpsSampler{FPS_MAX_SAMPLE_COUNT};
    bool _enabled = true;
    bool skipFrame = false;
};
