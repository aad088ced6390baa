#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/DefaultRepetitions.h"

// The console output, plus the median of every benchmark's repetitions for the
// summary tables the benchmarks print at the end. It works with and without
// --benchmark_report_aggregates_only: the library's own median aggregate is
// taken when it is reported, otherwise the median of the single runs.
class RunSummary : public benchmark::ConsoleReporter {
  public:
    struct Figures {
        double milliseconds = 0;
        double bytesPerSecond = 0;
        // Every counter the benchmark set (its figures of one run, or their median).
        std::map<std::string, double> counters;
        // The counter of that name; 0 when the benchmark set none.
        double Counter(const std::string& name) const {
            const auto found = counters.find(name);
            return found == counters.end() ? 0 : found->second;
        }
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string key = Key(run);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    medians_[key] = FiguresOf(run);
            } else if (run.iterations > 0) {
                samples_[key].push_back(FiguresOf(run));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median figures of a benchmark named "Function" or "Function/args"; zeros when it did not run.
    Figures Median(const std::string& key) const {
        if (const auto found = medians_.find(key); found != medians_.end())
            return found->second;
        const auto found = samples_.find(key);
        if (found == samples_.end() || found->second.empty())
            return {};
        std::vector<Figures> runs = found->second;
        const auto middle = runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2);
        std::nth_element(runs.begin(), middle, runs.end(),
                         [](const Figures& a, const Figures& b) { return a.milliseconds < b.milliseconds; });
        return *middle;
    }

  private:
    static std::string Key(const Run& run) {
        const std::string& args = run.run_name.args;
        return args.empty() ? run.run_name.function_name : run.run_name.function_name + "/" + args;
    }

    static Figures FiguresOf(const Run& run) {
        Figures figures;
        figures.milliseconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        if (const auto found = run.counters.find("bytes_per_second"); found != run.counters.end())
            figures.bytesPerSecond = found->second.value;
        for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
        return figures;
    }

    std::map<std::string, Figures> medians_;
    std::map<std::string, std::vector<Figures>> samples_;
};

// The value at `fraction` (0.99: the p99) of a benchmark's samples, such as frame times; 0 for none.
template <class Value>
double Percentile(std::vector<Value> values, double fraction) {
    if (values.empty())
        return 0;
    const auto at =
        values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Runs the benchmarks the command line asks for (`repetitions` times each unless it says how
// often) with `summary` as the reporter; false when the command line holds an unknown flag.
inline bool RunIntoSummary(int argc, char** argv, int repetitions, RunSummary& summary) {
    auto args = WithDefaultRepetitions(argc, argv, repetitions);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return false;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    return true;
}
