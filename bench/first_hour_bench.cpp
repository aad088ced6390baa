// A new player's hour of game time, headless: the scripted player plays from an empty data
// folder with the tutorials on, 72,000 frames at 20 frames a second of game time, frame logic
// only (nothing drawn). Each repetition is a new game; the start-up is not timed. Prints the
// hour's wall time against the 60 s target and the mean and p99 time of one frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/RunSummary.h"
#include "content/testing/HeadlessGame.h"
#include "content/testing/ScriptedPlayer.h"
#include "engine/device/Screen.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/UiRuntime.h"
#include "shell/main/AppLauncher.h"

namespace {

// Plays one scripted game per iteration and reports only the play itself as the measured time. An
// emptied data folder, a fixed date and a seeded random source are set before the runtime starts,
// so each run begins from the same state. Step times and results are copied out of the player
// before it is destroyed, then turned into counters, and main prints the medians of these.
constexpr long kFrames = 72000;
constexpr double kSecondsPerFrame = 1.0 / 20;
constexpr double kTargetSeconds = 60;

void BM_FirstHour(benchmark::State& state) {
    for (auto _ : state) {
        // The process id keeps two benchmark processes at once out of each other's folder;
        // clearing it first removes what an earlier process with the same id left.
        const std::filesystem::path dataDir =
            std::filesystem::temp_directory_path() / ("ostrel-first-hour-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::DataFolder::SetPath(dataDir);
        engine::Screen::SetSize(720, 1280);
        // Both overrides are declared outside the inner block, so they still hold while the
        // runtime and player are destroyed.
        engine::ScopedClockOverride clock{
            engine::DateTime(2026, 12, 26, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
        engine::ScopedRandomSource seeded{std::make_shared<engine::SeededRandom>(2028)};
        std::vector<float> steps;
        std::chrono::duration<double> wall{};
        {
            auto runtime = engine::Runtime::WithManualClock();
            auto ui = std::make_unique<engine::UiRuntime>(*runtime);
            if (!InstallHeadlessGame(*runtime, OSTREL_SOURCE_DIR "/content/bundle", HeadlessTutorials::On)) {
                state.SkipWithError("the built-in content cannot be read");
                return;
            }
            AppLauncher::OnApplicationLoaded();
            engine::SceneManager::LoadScene(AppLauncher::kFirstScene);
            ScriptedPlayer player(*runtime, kSecondsPerFrame, 4);
            player.EchoTo(nullptr);
            player.KeepStepTimes();
            const auto started = std::chrono::steady_clock::now();
            // The second argument comes to 72,000 / 20 / 60 + 1 = 61, one above the 60 minutes the
            // frames cover, so the frame count ends the play first.
            player.PlayUntil([&] { return player.frames() >= kFrames; }, kFrames * kSecondsPerFrame / 60 + 1);
            wall = std::chrono::steady_clock::now() - started;
            steps = player.stepTimes();
            state.counters["level"] = player.level();
            state.counters["orders"] = player.ordersFilled();
            state.counters["tasks"] = player.tasksDone();
            // Ends the UI while the player and the runtime still exist; scope order alone would
            // destroy the player first.
            ui.reset();
        }
        std::filesystem::remove_all(dataDir);
        state.SetIterationTime(wall.count());
        // The 0.0 makes the sum a double; a float sum over 72,000 small steps would lose
        // precision.
        const double mean =
            std::accumulate(steps.begin(), steps.end(), 0.0) / static_cast<double>(steps.size());
        state.counters["frames"] = static_cast<double>(steps.size());
        state.counters["mean_ms"] = mean * 1e3;
        state.counters["p99_ms"] = Percentile(steps, 0.99) * 1e3;
        state.counters["max_ms"] = Percentile(steps, 1.0) * 1e3;
    }
}
// One iteration per repetition, so the counters, which are assigned and not added up, describe a
// single game.
BENCHMARK(BM_FirstHour)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(std::getenv("OSTREL_BENCH_LOG") != nullptr);
    RunSummary summary;
    if (!RunIntoSummary(argc, argv, 3, summary))
        return 1;
    const RunSummary::Figures hour = summary.Median("BM_FirstHour");
    auto counter = [&](const char* name) { return hour.Counter(name); };
    const double seconds = hour.milliseconds / 1e3;
    std::printf(
        "\nThe scripted player's hour of game time, headless at 20 frames a second (median of the runs):\n");
    // The test for above zero keeps a run with no time recorded from being printed as met.
    std::printf("  %.0f frames in %.1f s of wall time (target < %.0f s: %s)\n", counter("frames"), seconds,
                kTargetSeconds, seconds > 0 && seconds < kTargetSeconds ? "met" : "MISSED");
    std::printf("  frame time: mean %.3f ms, p99 %.3f ms, max %.1f ms\n", counter("mean_ms"),
                counter("p99_ms"), counter("max_ms"));
    std::printf("  the player reached level %.0f with %.0f orders filled and %.0f tasks done\n",
                counter("level"), counter("orders"), counter("tasks"));
    return 0;
}
