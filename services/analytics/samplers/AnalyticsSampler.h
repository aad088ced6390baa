#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

// Arithmetic a sampler needs on its sample type: the running sum is kept in
// the type's own arithmetic (a float sum accumulates in single precision), and
// averages are taken as doubles.
template <class T>
class IAnalyticsSamplerOperator {
  public:
    virtual ~IAnalyticsSamplerOperator() = default;
    virtual T Add(T valueA, T valueB) const = 0;
    virtual T Substract(T valueA, T valueB) const = 0;
    virtual double Convert(T value) const = 0;
};

class AnalyticsSamplerIntOperator final : public IAnalyticsSamplerOperator<int> {
  public:
    int Add(int valueA, int valueB) const override { return valueA + valueB; }
    int Substract(int valueA, int valueB) const override { return valueA - valueB; }
    double Convert(int value) const override { return value; }
};

class AnalyticsSamplerFloatOperator final : public IAnalyticsSamplerOperator<float> {
  public:
    float Add(float valueA, float valueB) const override { return valueA + valueB; }
    float Substract(float valueA, float valueB) const override { return valueA - valueB; }
    double Convert(float value) const override { return value; }
};

// The default operator of a sample type: int and float have one, any other type none.
template <class T>
struct AnalyticsSamplerOperator {
    static const IAnalyticsSamplerOperator<T>* Default() { return nullptr; }
};
template <>
struct AnalyticsSamplerOperator<int> {
    static const IAnalyticsSamplerOperator<int>* Default() {
        static const AnalyticsSamplerIntOperator op;
        return &op;
    }
};
template <>
struct AnalyticsSamplerOperator<float> {
    static const IAnalyticsSamplerOperator<float>* Default() {
        static const AnalyticsSamplerFloatOperator op;
        return &op;
    }
};

// Samples kept in ascending order with a running sum, so the average costs
// nothing and every percentile is one index lookup.
template <class T>
class AnalyticsSampler {
  public:
    AnalyticsSampler() : samplerOperator(AnalyticsSamplerOperator<T>::Default()) {}
    virtual ~AnalyticsSampler() = default;

    virtual void AddSample(T sample) {
        samples.insert(std::lower_bound(samples.begin(), samples.end(), sample), sample);
        samplesSum = samplerOperator->Add(samplesSum, sample);
    }
    virtual void ClearSamples() {
        samples.clear();
        samplesSum = T{};
    }

    int sampleCount() const { return static_cast<int>(samples.size()); }

    std::optional<double> GetAverage() const {
        if (samples.empty())
            return std::nullopt;
        return samplerOperator->Convert(samplesSum) / static_cast<double>(samples.size());
    }
    std::optional<T> GetMedian() const { return GetPercentile(0.5f); }
    std::optional<T> GetMin() const {
        if (samples.empty())
            return std::nullopt;
        return samples.front();
    }
    std::optional<T> GetMax() const {
        if (samples.empty())
            return std::nullopt;
        return samples.back();
    }
    // The sample at index ceil((count - 1) * percentile), the product taken in single precision.
    std::optional<T> GetPercentile(float percentile) const {
        if (samples.empty())
            return std::nullopt;
        const float position = std::ceil(static_cast<float>(samples.size() - 1) * percentile);
        const auto index = static_cast<std::size_t>(std::clamp(position, 0.0f, float(samples.size() - 1)));
        return samples[index];
    }
    T GetSum() const { return samplesSum; }

    T samplesSum{};
    std::vector<T> samples;
    const IAnalyticsSamplerOperator<T>* samplerOperator;

  protected:
    // Takes one sample equal to the value out of the sorted list and the sum.
    void RemoveSample(T sample) {
        const auto found = std::lower_bound(samples.begin(), samples.end(), sample);
        if (found == samples.end() || *found != sample)
            return;
        samples.erase(found);
        samplesSum = samplerOperator->Substract(samplesSum, sample);
    }
};

// A sampler that keeps only its newest samples: the oldest one leaves when a
// new one arrives at the limit.
template <class T>
class ConstrainedAnalyticsSampler : public AnalyticsSampler<T> {
  public:
    explicit ConstrainedAnalyticsSampler(int maxSampleCount) : maxSampleCount(maxSampleCount) {}

    void AddSample(T sample) override {
        if (this->sampleCount() >= maxSampleCount && !samplesQueue.empty()) {
            this->RemoveSample(samplesQueue.front());
            samplesQueue.pop_front();
        }
        samplesQueue.push_back(sample);
        AnalyticsSampler<T>::AddSample(sample);
    }
    void ClearSamples() override {
        AnalyticsSampler<T>::ClearSamples();
        samplesQueue.clear();
    }

    int maxSampleCount;
    std::deque<T> samplesQueue;
};
