/*
 * Checks the samplers for sorted order, percentiles, limits, time slices and empty input, mostly
 * through one table of cases that answer in text. Small helpers feed samples and print the
 * results, and a single loop runs each case and compares the strings. The slice cases pass in
 * their own times and frame lengths, so nothing depends on a real clock. Two further tests cover
 * the default operators and the precision of the float sum.
 */
#include "services/analytics/samplers/AnalyticsSampler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "services/analytics/samplers/GamePerformanceAnalytics.h"
#include "services/analytics/samplers/PerformanceSamplers.h"

namespace {

// Prints an empty optional as "none", so a missing answer cannot be mistaken for 0.
template <class T>
std::string Text(const std::optional<T>& value) {
    if (!value)
        return "none";
    // A stream prints six significant digits by default, so 11/3 reads 3.66667 in the expected
    // texts.
    std::ostringstream out;
    out << *value;
    return out.str();
}

// Lists the samples as they are stored, without sorting them here, so the text shows the sampler's
// own order. std::to_string writes floats with six decimals, hence expected values such as
// 2.000000.
template <class T>
std::string Sorted(const AnalyticsSampler<T>& sampler) {
    std::string text;
    for (const T& sample : sampler.samples) text += (text.empty() ? "" : " ") + std::to_string(sample);
    return text;
}

AnalyticsSampler<int> Fed(std::vector<int> samples) {
    AnalyticsSampler<int> sampler;
    for (int sample : samples) sampler.AddSample(sample);
    return sampler;
}

// 3 seconds of 0.016-second frames, then one more frame that closes the slice.
FpsAnalyticsSampler SixtyTwoAndAHalf() {
    FpsAnalyticsSampler fps(3.0f, 0.0f);
    float time = 0.0f;
    // After 187 frames the time is about 2.992 seconds, still inside the slice; the 188th reaches
    // about 3.008 and closes it. The rate is 1 / 0.016 = 62.5.
    for (int i = 0; i < 188; ++i) {
        time += 0.016f;
        fps.AddSample(time, 0.016f);
    }
    return fps;
}

// Every case reads what the samplers answer as text, so one table holds them all.
struct SamplerCase {
    const char* name;
    // Run by the loop in the test, inside the trace that carries the case's name.
    std::function<std::string()> answer;
    std::string want;
};

TEST(AnalyticsSamplers, EdgeCases) {
    const SamplerCase cases[] = {
        {"5, 1, 3 are kept sorted",
         [] {
             return Sorted(Fed({5, 1, 3}));
         },
         "1 3 5"},
        {"5, 1, 3 median",
         [] {
             // The index is ceil(2 * 0.5) = 1, which in 1 3 5 is the 3.
             return Text(Fed({5, 1, 3}).GetMedian());
         },
         "3"},
        {"5, 1, 3 minimum",
         [] {
             return Text(Fed({5, 1, 3}).GetMin());
         },
         "1"},
        {"5, 1, 3 maximum",
         [] {
             return Text(Fed({5, 1, 3}).GetMax());
         },
         "5"},
        {"5, 1, 3 average",
         [] {
             return Text(Fed({5, 1, 3}).GetAverage());
         },
         "3"},
        {"0.05 percentile of 11 samples takes index 1",
         [] {
             // The index is ceil(10 * 0.05) = ceil(0.5) = 1. Rounding down would give index 0 and
             // the answer 0.
             return Text(Fed({100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}).GetPercentile(0.05f));
         },
         "10"},
        {"median of 11 samples takes index 5",
         [] {
             // Here 10 * 0.5 is exactly 5, so rounding up changes nothing.
             return Text(Fed({100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}).GetMedian());
         },
         "50"},
        {"constrained to 3, fed 1 2 3 4, holds the newest",
         [] {
             // The 4 arrives at the limit and pushes out the 1, which must leave the sum as well:
             // 2 + 3 + 4 = 9.
             ConstrainedAnalyticsSampler<int> sampler(3);
             for (int sample : {1, 2, 3, 4}) sampler.AddSample(sample);
             return Sorted(sampler) + " sum " + std::to_string(sampler.GetSum());
         },
         "2 3 4 sum 9"},
        {"constrained sampler drops the oldest, not the smallest",
         [] {
             // When the 5 arrives, the 9 is the oldest and the 1 the smallest. The 9 has to go,
             // which shows that age is tracked apart from the sorted list.
             ConstrainedAnalyticsSampler<int> sampler(2);
             for (int sample : {9, 1, 5}) sampler.AddSample(sample);
             return Sorted(sampler);
         },
         "1 5"},
        {"empty sampler: no average", [] { return Text(AnalyticsSampler<float>().GetAverage()); }, "none"},
        {"empty sampler: no median", [] { return Text(AnalyticsSampler<float>().GetMedian()); }, "none"},
        {"empty sampler: no minimum", [] { return Text(AnalyticsSampler<float>().GetMin()); }, "none"},
        {"empty sampler: no maximum", [] { return Text(AnalyticsSampler<float>().GetMax()); }, "none"},
        {"empty sampler: no percentile", [] { return Text(AnalyticsSampler<int>().GetPercentile(0.95f)); },
         "none"},
        {"empty sampler: sum 0", [] { return std::to_string(AnalyticsSampler<int>().GetSum()); }, "0"},
        {"0.016-second frames for 3 seconds: one slice",
         [] { return std::to_string(SixtyTwoAndAHalf().fpsSampler.sampleCount()); }, "1"},
        {"0.016-second frames for 3 seconds: about 62.5 per second",
         [] {
             // Compared as a range, because 0.016 has no exact float value and the rounding adds
             // up over the frames.
             const double fps = *SixtyTwoAndAHalf().GetAverage();
             return std::string(fps > 62.4 && fps < 62.6 ? "about 62.5" : std::to_string(fps));
         },
         "about 62.5"},
        {"no rate before the first slice closed",
         [] {
             FpsAnalyticsSampler fps(3.0f, 0.0f);
             // One second into a three-second slice, the frame is held but no rate has been
             // recorded yet.
             fps.AddSample(1.0f, 0.016f);
             return Text(fps.GetMedian());
         },
         "none"},
        {"a frame of 0.75 seconds is frozen",
         [] {
             // Together with the 0.69 case this places the limit for a frozen frame above 0.69 and
             // no higher than 0.75 seconds.
             FpsAnalyticsSampler fps(3.0f, 0.0f);
             fps.AddSample(0.75f, 0.75f);
             return std::to_string(fps.frozenFrameCount);
         },
         "1"},
        {"a frame of 0.69 seconds is not",
         [] {
             FpsAnalyticsSampler fps(3.0f, 0.0f);
             fps.AddSample(0.69f, 0.69f);
             return std::to_string(fps.frozenFrameCount);
         },
         "0"},
        {"frozen share: one of four frames",
         [] {
             FpsAnalyticsSampler fps(3.0f, 0.0f);
             // The time stays at 0 because the share depends on frame lengths alone. Only the 0.8
             // frame is frozen, one of four, so 25 percent.
             for (float frame : {0.1f, 0.8f, 0.1f, 0.1f}) fps.AddSample(0.0f, frame);
             return std::to_string(static_cast<int>(fps.GetFrozenFramesPercentage()));
         },
         "25"},
        {"frozen share before the first frame",
         [] { return Text<float>(FpsAnalyticsSampler(3, 0).GetFrozenFramesPercentage()); }, "0"},
        {"a gap of three slice lengths records the slice and two empty ones",
         [] {
             FpsAnalyticsSampler fps(3.0f, 0.0f);
             fps.AddSample(1.0f, 0.5f);
             // The time 10.0 lies past the ends of three slices, at 3, 6 and 9. The first holds
             // one frame of 0.5 seconds, a rate of 1 / 0.5 = 2, and the other two hold none and
             // record 0.
             fps.AddSample(10.0f, 0.5f);
             return Sorted(fps.fpsSampler);
         },
         "0.000000 0.000000 2.000000"},
        {"switched off and on: the first frame only restarts the slice clock",
         [] {
             GamePerformanceAnalytics record(0.0f);
             record.Update(1.0f, 0.1f);
             record.enabled(false);
             record.Update(50.0f, 0.1f);
             record.enabled(true);
             // This long frame is not counted; it only sets the time from which the slice goes on.
             // The slice then holds 1 second from before the pause and 1 second from 60 to 61,
             // still short of 3.
             record.Update(60.0f, 9.0f);
             record.Update(61.0f, 0.1f);
             return std::to_string(record.fpsSampler.frameCount) + " frames, " +
                    std::to_string(record.fpsSampler.fpsSampler.sampleCount()) + " slices, " +
                    std::to_string(record.fpsSampler.timeSlice).substr(0, 3) + " s in the slice";
         },
         "2 frames, 0 slices, 2.0 s in the slice"},
        {"Disable skips the next frame and stays enabled",
         [] {
             GamePerformanceAnalytics record(0.0f);
             // Unlike enabled(false), this needs no switching back on: the update at 1.0 is
             // skipped and the one at 2.0 is counted.
             record.Disable();
             record.Update(1.0f, 0.1f);
             record.Update(2.0f, 0.1f);
             return std::to_string(record.fpsSampler.frameCount) + (record.enabled() ? " enabled" : " off");
         },
         "1 enabled"},
        {"fps p95 is the rate that 95 % of the slices reach",
         [] {
             GamePerformanceAnalytics record(0.0f);
             // An empty first slice, then one frame per slice: rates 0, 1/3, 2/3 .. 7.
             float time = 0.0f;
             // A frame of 3 / i seconds gives a rate of i / 3, and each update closes the slice
             // before it, so the 22 updates leave 22 rates. The last frame's slice stays open.
             for (int i = 1; i <= 22; ++i) {
                 time += 3.0f;
                 record.Update(time, 3.0f / static_cast<float>(i));
             }
             // The second lowest percentile step is what counts for p95: ceil(21 * 0.05) = 2 gives
             // 2/3, the rate most slices reach. The median is at ceil(21 * 0.5) = 11, which gives
             // 11/3.
             return Text(record.GetFpsP95()) + " " + Text(record.GetFpsMedian());
         },
         "0.666667 3.66667"},
        {"last 60 frames average",
         [] {
             GamePerformanceAnalytics record(0.0f);
             // The first 40 frames are slower and must have dropped out: the last 60 take 0.25
             // seconds each, so 4 per second. Over all 100 frames the rate would be about 2.86.
             for (int i = 0; i < 100; ++i) record.Update(0.0f, i < 40 ? 0.5f : 0.25f);
             return Text<float>(record.GetFpsAverageLastFrames());
         },
         "4"},
        {"rtt: per-slice percentiles, empty slices record nothing",
         [] {
             RttAnalyticsSampler rtt(1.0f, 0.0f, {0.5f, 0.95f});
             // The first slice holds 10 20 30, with 20 as its 0.5 percentile and 30 as its 0.95;
             // the later slice holds only 40. The median of 20 and 40 is at ceil(1 * 0.5) = 1, so
             // 40. Zeros from the empty slices would have pulled it down to 20.
             for (int ms : {10, 30, 20}) rtt.AddRTT(0.5f, ms);
             rtt.AddRTT(3.5f, 40);
             rtt.AddRTT(4.5f, 0);
             // 0.7 is not among the percentiles given to the constructor, so it has no answer.
             return Text(rtt.GetMedian(0.5f)) + " " + Text(rtt.GetMax(0.95f)) + " " + Text(rtt.GetMin(0.7f));
         },
         "40 40 none"},
        {"bandwidth: bytes per second per slice, empty slices too",
         [] {
             BandwidthAnalyticsSampler bandwidth(2.0f, 0.0f);
             // The first slice gets 300 + 100 = 400 bytes over 2 seconds, 200 per second. The time
             // 4.5 also closes the slice from 2 to 4, which had no bytes and records 0.
             bandwidth.AddByteCount(1.0f, 300);
             bandwidth.AddByteCount(1.5f, 100);
             bandwidth.AddByteCount(4.5f, 0);
             return Sorted(bandwidth.bandwidthSampler);
         },
         "0.000000 200.000000"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, since all cases share one EXPECT line. As an EXPECT
        // it lets the remaining cases run after a failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer(), c.want);
    }
}

// A sampler of another type starts with a null samplerOperator. AddSample calls through that
// pointer, so an operator has to be set before the first sample.
TEST(AnalyticsSamplers, OnlyIntAndFloatHaveAnOperator) {
    EXPECT_NE(AnalyticsSamplerOperator<int>::Default(), nullptr);
    EXPECT_NE(AnalyticsSamplerOperator<float>::Default(), nullptr);
    EXPECT_EQ(AnalyticsSamplerOperator<double>::Default(), nullptr);
}

TEST(AnalyticsSamplers, AFloatSumAccumulatesInSinglePrecision) {
    AnalyticsSampler<float> sampler;
    float want = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        sampler.AddSample(0.1f);
        // Repeats the sampler's additions in the same type and order, so both sides round alike
        // and can be compared exactly. A sum kept in double, or 1000 * 0.1, need not give the same
        // value.
        want += 0.1f;
    }
    EXPECT_EQ(sampler.GetSum(), want);
}

}  // namespace
