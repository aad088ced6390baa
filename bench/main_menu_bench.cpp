// The main menu's two waits a player feels:
// 1. cold start of `ostrel --headless` to the home screen's first showing, on
//    a fresh data folder and on the second start of the same folder (each run
//    a new process; median of 20 against the 400 ms target);
// 2. home to the board (its board display ready) and back to home shown, in
//    one running game on the built-in bundle (median of 20 against 50 ms).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/OstrelStart.h"
#include "board/views/BoardDisplay.h"
#include "content/testing/HeadlessGame.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/flows/GameFlowController.h"
#include "meta/views/home/HomeView.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/MainController.h"
#include "ui/views/ViewManager.h"

namespace {

constexpr int kRuns = 20;
constexpr double kStartTargetMs = 400;
constexpr double kRoundTripTargetMs = 50;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs ostrel on the data folder; the wall time until it logs that home is shown.
std::optional<double> StartToHome(const std::filesystem::path& dataDir) {
    const auto start = StartOstrel(dataDir, "The home screen is shown.");
    return start ? std::optional<double>(start->millisecondsToMarker) : std::nullopt;
}

bool ColdStarts() {
    std::vector<double> fresh, second;
    for (int i = 0; i < kRuns; ++i) {
        const std::filesystem::path dataDir =
            std::filesystem::temp_directory_path() /
            ("ostrel-main-menu-bench-" + std::to_string(getpid()) + "-" + std::to_string(i));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        const auto first = StartToHome(dataDir);
        const auto again = StartToHome(dataDir);
        std::filesystem::remove_all(dataDir);
        if (!first || !again) {
            std::fprintf(stderr, "main_menu_bench: a start did not reach the home screen\n");
            return false;
        }
        fresh.push_back(*first);
        second.push_back(*again);
    }
    std::printf(
        "Cold start to the home screen, fresh data folder: median %.1f ms of %d runs (target < %.0f ms: "
        "%s)\n",
        Median(fresh), kRuns, kStartTargetMs, Median(fresh) < kStartTargetMs ? "met" : "MISSED");
    std::printf(
        "Cold start to the home screen, second start: median %.1f ms of %d runs (target < %.0f ms: %s)\n",
        Median(second), kRuns, kStartTargetMs, Median(second) < kStartTargetMs ? "met" : "MISSED");
    return true;
}

// One game in this process on the manual clock, as the content tests run it.
class Game {
  public:
    explicit Game(const std::filesystem::path& dataDir) {
        engine::DataFolder::SetPath(dataDir);
        InstallHeadlessGame(*runtime_, OSTREL_SOURCE_DIR "/content/bundle", HeadlessTutorials::Off);
        AppLauncher::OnApplicationLoaded();
        engine::SceneManager::LoadScene(AppLauncher::kFirstScene);
    }
    ~Game() {
        ui_.reset();
        runtime_.reset();
    }
    void Frame() {
        engine::FileWorker::WaitIdle();
        runtime_->Step(1.0 / 60);
    }
    template <class Condition>
    bool FramesUntil(Condition condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) Frame();
        return condition();
    }
    static ViewManager* Views() {
        MainController* controller = MainController::instance();
        return controller && controller->serviceLocator()
                   ? controller->serviceLocator()->GetServiceOrDefault<ViewManager>()
                   : nullptr;
    }
    static HomeView* Home() { return Views() ? Views()->FindView<HomeView>(true) : nullptr; }
    static BoardDisplay* Board() {
        return MainController::instance()->serviceLocator()->GetServiceOrDefault<BoardDisplay>();
    }

  private:
    std::unique_ptr<engine::Runtime> runtime_ = engine::Runtime::WithManualClock();
    std::unique_ptr<engine::UiRuntime> ui_ = std::make_unique<engine::UiRuntime>(*runtime_);
};

bool RoundTrips() {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("ostrel-main-menu-bench-trip-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::Log::SetConsoleEnabled(getenv("OSTREL_BENCH_LOG") != nullptr);
    std::vector<double> trips;
    {
        Game game(dataDir);
        if (!game.FramesUntil([] { return Game::Home() != nullptr; })) {
            std::fprintf(stderr, "main_menu_bench: the game did not reach the home screen\n");
            return false;
        }
        // The start-up finishes its last steps (the loading screen goes) before the first trip.
        for (int i = 0; i < 60; ++i) game.Frame();
        for (int i = 0; i < kRuns + 1; ++i) {
            HomeView* home = Game::Home();
            const auto started = Clock::now();
            home->OnPlayGame();
            if (!game.FramesUntil([] { return Game::Board() && Game::Board()->isReady(); })) {
                std::fprintf(stderr, "main_menu_bench: the board did not get ready (%p, screen %p)\n",
                             static_cast<void*>(Game::Board()),
                             static_cast<void*>(Game::Views()->currentScreen()));
                return false;
            }
            bool shown = false;
            const auto id = home->Shown.Add([&](View*) { shown = true; });
            Game::Views()->currentScreen()->Close();
            game.FramesUntil([&] { return shown; });
            home->Shown.Remove(id);
            if (i > 0)  // the first trip builds what later ones reuse
                trips.push_back(Ms(started));
        }
    }
    std::filesystem::remove_all(dataDir);
    std::printf(
        "Home to the board (display ready) and back to home shown: median %.2f ms of %d trips "
        "(target < %.0f ms: %s)\n",
        Median(trips), kRuns, kRoundTripTargetMs, Median(trips) < kRoundTripTargetMs ? "met" : "MISSED");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool tripsOnly = argc > 1 && std::string(argv[1]) == "--trips";
    if ((!tripsOnly && !ColdStarts()) || !RoundTrips())
        return 1;
    return 0;
}
