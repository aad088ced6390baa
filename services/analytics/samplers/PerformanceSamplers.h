/*
 * Three samplers for frame rate, round-trip time and bandwidth, built on the same slicing base.
 * New samples go through the base's AddSample, which hands each finished slice to the protected
 * RecordSliceSamples override. The override stores its result in a second sampler, and the median,
 * minimum and maximum are taken from there. These figures therefore describe slices, not single
 * samples, and are empty of data until a first slice has closed.
 */
#pragma once

#include <optional>
#include <vector>

#include "services/analytics/samplers/TimeSliceAnalyticsSampler.h"

// The frame rate per slice and the frames that took 0.7 seconds or more.
class FpsAnalyticsSampler : public TimeSliceAnalyticsSampler<float> {
  public:
    static constexpr float FROZEN_FRAME_THRESHOLD = 0.7f;

    FpsAnalyticsSampler(float timeSliceDuration, float time)
        : TimeSliceAnalyticsSampler(timeSliceDuration, time) {}

    // The time must come from the same clock as the constructor's, since the base adds the
    // difference between readings to the open slice.
    void AddSample(float time, float frameTime) override;
    float GetFrozenFramesPercentage() const;
    // Averages the slice rates, so a slice with 30 frames weighs as much as one with 180.
    std::optional<double> GetAverage() const { return fpsSampler.GetAverage(); }
    std::optional<float> GetMedian() const { return fpsSampler.GetMedian(); }
    std::optional<float> GetPercentile(float percentile) const {
        return fpsSampler.GetPercentile(percentile);
    }
    std::optional<float> GetMin() const { return fpsSampler.GetMin(); }
    std::optional<float> GetMax() const { return fpsSampler.GetMax(); }

    AnalyticsSampler<float> fpsSampler;
    // Both counters include the frames of the open slice, so the percentage is usable before any
    // slice closes.
    int frozenFrameCount = 0;
    int frameCount = 0;

  protected:
    void RecordSliceSamples(AnalyticsSampler<float>& slice) override;
};

// Round-trip times: per slice, the value at each configured percentile.
class RttAnalyticsSampler : public TimeSliceAnalyticsSampler<int> {
  public:
    RttAnalyticsSampler(float timeSliceDuration, float time, std::vector<float> percentiles);

    void AddRTT(float time, int rtt) { AddSample(time, rtt); }
    // The argument selects a series, and the median is then taken across slices: 0.95f gives the
    // median of the slices' 0.95 percentiles, provided that 0.95f was configured.
    std::optional<int> GetMedian(float percentile) const;
    std::optional<int> GetMin(float percentile) const;
    std::optional<int> GetMax(float percentile) const;

    // Must stay declared before percentileSamplers, whose size is initialised from it. Entry i
    // here belongs to sampler i there, so changing this list after construction breaks the
    // pairing.
    std::vector<float> percentiles;
    std::vector<AnalyticsSampler<int>> percentileSamplers;

  protected:
    void RecordSliceSamples(AnalyticsSampler<int>& slice) override;

  private:
    const AnalyticsSampler<int>* SamplerOf(float percentile) const;
};

// Bytes per second per slice (an empty slice records 0).
class BandwidthAnalyticsSampler : public TimeSliceAnalyticsSampler<int> {
  public:
    BandwidthAnalyticsSampler(float timeSliceDuration, float time)
        : TimeSliceAnalyticsSampler(timeSliceDuration, time) {}

    // Bytes whose time closes a slice count toward the next one, because the base closes slices
    // before it stores the sample.
    void AddByteCount(float time, int byteCount) { AddSample(time, byteCount); }
    std::optional<double> GetAverage() const { return bandwidthSampler.GetAverage(); }
    std::optional<float> GetMedian() const { return bandwidthSampler.GetMedian(); }
    std::optional<float> GetPercentile(float percentile) const {
        return bandwidthSampler.GetPercentile(percentile);
    }
    std::optional<float> GetMin() const { return bandwidthSampler.GetMin(); }
    std::optional<float> GetMax() const { return bandwidthSampler.GetMax(); }

    AnalyticsSampler<float> bandwidthSampler;

  protected:
    void RecordSliceSamples(AnalyticsSampler<int>& slice) override;
};
