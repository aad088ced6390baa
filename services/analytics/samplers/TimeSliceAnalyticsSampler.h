#pragma once

#include "services/analytics/samplers/AnalyticsSampler.h"

// Groups samples into slices of fixed length and turns each closed slice into
// one value (RecordSliceSamples). A gap of several slice lengths records the
// slice collected so far and then one empty slice per further full length.
template <class T>
class TimeSliceAnalyticsSampler {
  public:
    TimeSliceAnalyticsSampler(float timeSliceDuration, float time)
        : lastTime(time), timeSliceDuration_(timeSliceDuration) {}
    virtual ~TimeSliceAnalyticsSampler() = default;

    virtual void AddSample(float time, T sample) {
        timeSlice += time - lastTime;
        lastTime = time;
        while (timeSliceDuration_ > 0.0f && timeSlice >= timeSliceDuration_) {
            RecordSliceSamples(sampler);
            sampler.ClearSamples();
            timeSlice -= timeSliceDuration_;
        }
        sampler.AddSample(sample);
    }
    // Moves the clock only: the time before it does not count toward the slice.
    void SetLastTime(float time) { lastTime = time; }

    float timeSliceDuration() const { return timeSliceDuration_; }
    void timeSliceDuration(float seconds) { timeSliceDuration_ = seconds; }

    AnalyticsSampler<T> sampler;
    float lastTime = 0.0f;
    float timeSlice = 0.0f;

  protected:
    virtual void RecordSliceSamples(AnalyticsSampler<T>& slice) = 0;

  private:
    float timeSliceDuration_;
};
