/*
 * Reduces each closed time slice to the values the getters report. The base class calls
 * RecordSliceSamples before it stores the sample that closed the slice, so the slice still being
 * collected is missing from these results. Frozen frames are the exception, as they are counted
 * one by one on arrival.
 */
#include "services/analytics/samplers/PerformanceSamplers.h"

void FpsAnalyticsSampler::AddSample(float time, float frameTime) {
    TimeSliceAnalyticsSampler::AddSample(time, frameTime);
    if (frameTime >= FROZEN_FRAME_THRESHOLD)
        ++frozenFrameCount;
    ++frameCount;
}

float FpsAnalyticsSampler::GetFrozenFramesPercentage() const {
    if (frameCount == 0)
        return 0.0f;
    return static_cast<float>(frozenFrameCount) * 100.0f / static_cast<float>(frameCount);
}

void FpsAnalyticsSampler::RecordSliceSamples(AnalyticsSampler<float>& slice) {
    const float sum = slice.GetSum();
    // 90 frames whose times add up to 3 seconds record 30. An empty slice records 0 and so pulls
    // the average down.
    fpsSampler.AddSample(sum > 0.0f ? static_cast<float>(slice.sampleCount()) / sum : 0.0f);
}

// The sampler count is read from the member through this->, because the parameter of the same name
// has already been moved from.
RttAnalyticsSampler::RttAnalyticsSampler(float timeSliceDuration, float time, std::vector<float> percentiles)
    : TimeSliceAnalyticsSampler(timeSliceDuration, time),
      percentiles(std::move(percentiles)),
      percentileSamplers(this->percentiles.size()) {}

void RttAnalyticsSampler::RecordSliceSamples(AnalyticsSampler<int>& slice) {
    // An empty slice has no percentile to dereference, so a gap adds no value here.
    if (slice.sampleCount() == 0)
        return;
    for (std::size_t i = 0; i < percentiles.size(); ++i)
        percentileSamplers[i].AddSample(*slice.GetPercentile(percentiles[i]));
}

// Compares floats exactly, so callers must pass the very value that was configured; for another
// value the getters return nullopt.
const AnalyticsSampler<int>* RttAnalyticsSampler::SamplerOf(float percentile) const {
    for (std::size_t i = 0; i < percentiles.size(); ++i)
        if (percentiles[i] == percentile)
            return &percentileSamplers[i];
    return nullptr;
}

std::optional<int> RttAnalyticsSampler::GetMedian(float percentile) const {
    const auto* sampler = SamplerOf(percentile);
    return sampler ? sampler->GetMedian() : std::nullopt;
}

std::optional<int> RttAnalyticsSampler::GetMin(float percentile) const {
    const auto* sampler = SamplerOf(percentile);
    return sampler ? sampler->GetMin() : std::nullopt;
}

std::optional<int> RttAnalyticsSampler::GetMax(float percentile) const {
    const auto* sampler = SamplerOf(percentile);
    return sampler ? sampler->GetMax() : std::nullopt;
}

void BandwidthAnalyticsSampler::RecordSliceSamples(AnalyticsSampler<int>& slice) {
    // Divides by the configured length, not by elapsed time: 6000 bytes in a 3-second slice give
    // 2000. The base closes slices only when that length is above zero, so the divisor is never
    // zero.
    bandwidthSampler.AddSample(static_cast<float>(slice.GetSum()) / timeSliceDuration());
}
