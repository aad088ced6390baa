#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/data/testing/ChildProcess.h"

// One start of `ostrel --headless` as its own process on a data folder, for the start-up
// benchmarks: the wall time from the start until its log shows `marker`, and the whole log.
struct OstrelStart {
    double millisecondsToMarker = 0;
    std::string log;
};

inline std::filesystem::path OstrelProgram() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "ostrel";
}

// None when the game ended without logging `marker`.
inline std::optional<OstrelStart> StartOstrel(const std::filesystem::path& dataDir,
                                              const std::string& marker) {
    const auto started = std::chrono::steady_clock::now();
    DataTesting::ChildProcess game(OstrelProgram().string(),
                                   {"--headless", "--frames", "200", "--data-dir", dataDir.string()});
    if (!game.WaitFor(marker))
        return std::nullopt;
    OstrelStart start;
    start.millisecondsToMarker =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    game.Wait();
    start.log = game.output();
    return start;
}
