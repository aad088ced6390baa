// Cold start of `ostrel --headless`: from the process's start to "MainMenu"
// loaded, with an existing profile of 1,000 items. Each run is a new process
// on the same data folder; prints the median wall time against the 400 ms
// target and the median of each stage the game logs (content, descriptions,
// localization, save load, user build).

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/OstrelStart.h"
#include "content/ContentRegistration.h"
#include "engine/io/DataFolder.h"
#include "engine/runtime/MainThreadQueue.h"
#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/items/ItemNode.h"
#include "state/user/LocalUserNode.h"

namespace {

constexpr int kItems = 1000;
constexpr int kRuns = 9;
constexpr double kTargetMs = 400;
// A plain item of the built-in content (no components), copied to fill the profile.
constexpr int kFillerItemId = 20000;

struct Run {
    double wallMs = 0;
    std::vector<double> stages;  // content, descriptions, localization, save load, user build
};

// Runs ostrel and reads its log until the main menu has loaded.
std::optional<Run> StartOnce(const std::filesystem::path& dataDir) {
    const auto start = StartOstrel(dataDir, "main menu loaded");
    if (!start)
        return std::nullopt;
    Run run;
    run.wallMs = start->millisecondsToMarker;
    double c, d, l, s, u, g;
    if (const auto at = start->log.find("Start-up after");
        at != std::string::npos &&
        std::sscanf(start->log.c_str() + at,
                    "Start-up after %lf ms of game time; stages (ms): content %lf, descriptions %lf, "
                    "localization %lf, save load %lf, user build %lf",
                    &g, &c, &d, &l, &s, &u) == 6)
        run.stages = {c, d, l, s, u};
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Grows the profile the first start wrote to kItems items, through the game's save store.
bool GrowProfile(const std::filesystem::path& dataDir) {
    RegisterGameClasses();
    engine::MainThreadQueue::SetMainThread(std::this_thread::get_id());
    auto store = Halvorn::Serialization::CreateSaveGameStore<LocalUserNode>(
        dataDir.string(), Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault());
    std::shared_ptr<LocalUserNode> profile = DataTesting::Await(store->LoadGameAsync());
    if (!profile)
        return false;
    int uid = 1;
    for (const auto& item : profile->items) uid = std::max(uid, item->uid + 1);
    while (static_cast<int>(profile->items.size()) < kItems) {
        auto item = std::make_shared<ItemNode>();
        item->id = kFillerItemId;
        item->uid = uid++;
        profile->items.push_back(item);
    }
    DataTesting::Await(store->SaveGameAsync(profile.get()));
    return true;
}

}  // namespace

int main() {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("ostrel-startup-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    if (!StartOnce(dataDir) || !GrowProfile(dataDir)) {
        std::fprintf(stderr, "startup_bench: the first start or the profile failed\n");
        return 1;
    }
    StartOnce(dataDir);  // warms the file cache, as a second start of the day would
    std::vector<double> walls;
    std::vector<std::vector<double>> stages(5);
    for (int i = 0; i < kRuns; ++i) {
        const auto run = StartOnce(dataDir);
        if (!run || run->stages.size() != 5) {
            std::fprintf(stderr, "startup_bench: a start did not reach the main menu\n");
            return 1;
        }
        walls.push_back(run->wallMs);
        for (int s = 0; s < 5; ++s) stages[s].push_back(run->stages[s]);
    }
    if (std::filesystem::exists(dataDir / "json_save_rejected")) {
        std::fprintf(stderr, "startup_bench: the grown profile was rejected\n");
        return 1;
    }
    const double wall = Median(walls);
    std::printf(
        "Cold start to \"MainMenu\" with a %d-item profile: median %.1f ms of %d runs (target < %.0f ms: "
        "%s)\n",
        kItems, wall, kRuns, kTargetMs, wall < kTargetMs ? "met" : "MISSED");
    const char* names[] = {"content", "descriptions", "localization", "save load", "user build"};
    for (int s = 0; s < 5; ++s) {
        const double ms = Median(stages[s]);
        std::printf("  %-13s %7.1f ms  %5.1f%%\n", names[s], ms, 100.0 * ms / wall);
    }
    std::filesystem::remove_all(dataDir);
    return 0;
}
