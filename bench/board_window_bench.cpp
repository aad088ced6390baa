// The board screen in a window with every cell of the board holding an item, drawn by SDL's
// software renderer: 600 frames after the screen has settled, each frame's wall time from its
// start to its present. Prints the p99 frame time against 16.7 ms (60 frames a second).
// Without a display it starts a virtual one (Xvfb) for itself.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "bench/RunSummary.h"
#include "board/commands/SlotItemCommands.h"
#include "board/model/BoardItem.h"
#include "board/views/BoardDisplay.h"
#include "content/testing/HeadlessGame.h"
#include "engine/device/Screen.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "foundation/data/testing/ChildProcess.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/views/home/HomeView.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/MainController.h"
#include "state/commands/IValidationService.h"
#include "ui/views/ViewManager.h"

namespace {

constexpr int kFrames = 600;
constexpr double kSecondsPerFrame = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;
// Items of the four families at their first levels, put in turn in the empty cells.
constexpr int kFillers[] = {30101, 30102, 30103, 30104, 30105, 30201, 30202, 30203,
                            30204, 30205, 30301, 30302, 30303, 30304, 30401, 30402};

template <class T>
T* Service() {
    MainController* controller = MainController::instance();
    return controller && controller->serviceLocator() ? controller->serviceLocator()->GetServiceOrDefault<T>()
                                                      : nullptr;
}

HomeView* Home() {
    auto* views = Service<ViewManager>();
    HomeView* home = views ? views->FindView<HomeView>(false) : nullptr;
    return home && home->gameObject()->activeInHierarchy() ? home : nullptr;
}

BoardDisplay* ReadyBoard() {
    BoardDisplay* board = Service<BoardDisplay>();
    return board && board->isReady() && board->objectToConsume() ? board : nullptr;
}

void Frame(engine::Runtime& runtime) {
    engine::FileWorker::WaitIdle();
    runtime.Step(kSecondsPerFrame);
}

template <class Condition>
bool FramesUntil(engine::Runtime& runtime, Condition condition, int limit = 1200) {
    for (int i = 0; i < limit && !condition(); ++i) Frame(runtime);
    return condition();
}

// Every empty cell of the board gets an item, through the game's own command; the number of cells.
int FillEveryCell(BoardItem& boardItem) {
    auto& create = MainController::instance()->validationService()->GetCommand<CreateSlotItemCommand>();
    std::size_t next = 0;
    for (const auto& slot : boardItem.board().slots())
        if (slot->isEmpty())
            create.Run(&boardItem, slot.get(), kFillers[next++ % std::size(kFillers)], {}, {});
    return static_cast<int>(boardItem.board().slots().size());
}

void BM_BoardScreenEveryCellFilled(benchmark::State& state) {
    for (auto _ : state) {
        const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                              ("ostrel-board-window-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::DataFolder::SetPath(dataDir);
        engine::Screen::SetSize(720, 1280);
        std::vector<double> frames;
        {
            auto runtime = engine::Runtime::WithManualClock();
            engine::DisplayOptions options;
            options.fontFolders = {OSTREL_SOURCE_DIR "/content/bundle/Fonts"};
            engine::Display display(*runtime, options);
            if (!display.hasWindow()) {
                state.SkipWithError("no window could be opened");
                return;
            }
            state.counters["width"] = engine::Screen::Width();
            state.counters["height"] = engine::Screen::Height();
            InstallHeadlessGame(*runtime, OSTREL_SOURCE_DIR "/content/bundle", HeadlessTutorials::Off);
            AppLauncher::OnApplicationLoaded();
            engine::SceneManager::LoadScene(AppLauncher::kFirstScene);
            if (!FramesUntil(*runtime, [] { return Home() != nullptr; })) {
                state.SkipWithError("the home screen was not shown");
                return;
            }
            FramesUntil(
                *runtime, [] { return false; }, 60);  // the loading screen goes
            Home()->OnPlayGame();
            if (!FramesUntil(*runtime, [] { return ReadyBoard() != nullptr; })) {
                state.SkipWithError("the board did not get ready");
                return;
            }
            state.counters["cells"] = FillEveryCell(*ReadyBoard()->objectToConsume());
            FramesUntil(
                *runtime, [] { return false; }, 120);  // the new items land and settle
            for (int i = 0; i < kFrames; ++i) {
                const auto started = std::chrono::steady_clock::now();
                Frame(*runtime);
                frames.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                        .count());
            }
            // OSTREL_BENCH_SCREENSHOT=FILE keeps the last frame, to see what was drawn.
            std::string error;
            if (const char* screenshot = std::getenv("OSTREL_BENCH_SCREENSHOT"))
                if (!display.renderer().SavePng(screenshot, error))
                    std::fprintf(stderr, "board_window_bench: %s\n", error.c_str());
        }
        std::filesystem::remove_all(dataDir);
        const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
        state.SetIterationTime(total / 1e3);
        state.counters["mean_ms"] = total / static_cast<double>(frames.size());
        state.counters["p99_ms"] = Percentile(frames, 0.99);
        state.counters["max_ms"] = Percentile(frames, 1.0);
        state.counters["over_budget"] = static_cast<double>(
            std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > kBudgetMs; }));
    }
}
BENCHMARK(BM_BoardScreenEveryCellFilled)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A virtual display for the window when there is none: Xvfb on a display number no server
// holds, ready once its socket is there.
std::unique_ptr<DataTesting::ChildProcess> StartVirtualDisplay() {
    if (engine::Display::DisplayAvailable())
        return nullptr;
    for (int number = 199; number > 100; --number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (std::filesystem::exists(socket) ||
            std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            continue;
        auto xvfb = std::make_unique<DataTesting::ChildProcess>(
            "/usr/bin/Xvfb", std::vector<std::string>{":" + std::to_string(number), "-screen", "0",
                                                      "1500x1500x24", "-nolisten", "tcp"});
        for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait) usleep(100000);
        if (!std::filesystem::exists(socket))
            return nullptr;
        setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
        return xvfb;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(std::getenv("OSTREL_BENCH_LOG") != nullptr);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The software renderer's frames go straight to the window's shared-memory framebuffer, not
    // through a texture of an OpenGL that is itself drawn in software (llvmpipe) on a machine
    // without a graphics card.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto virtualDisplay = StartVirtualDisplay();
    RunSummary summary;
    if (!RunIntoSummary(argc, argv, 3, summary))
        return 1;
    const RunSummary::Figures board = summary.Median("BM_BoardScreenEveryCellFilled");
    auto counter = [&](const char* name) { return board.Counter(name); };
    std::printf(
        "\nThe board screen with all %.0f cells holding an item, %.0fx%.0f window, software renderer"
        " (median of the runs):\n",
        counter("cells"), counter("width"), counter("height"));
    std::printf(
        "  %d frames: p99 %.2f ms (target < %.1f ms for 60 frames a second: %s), mean %.2f ms, max %.1f ms,"
        " %.0f over %.1f ms\n",
        kFrames, counter("p99_ms"), kBudgetMs,
        counter("p99_ms") > 0 && counter("p99_ms") < kBudgetMs ? "met" : "MISSED", counter("mean_ms"),
        counter("max_ms"), counter("over_budget"), kBudgetMs);
    return 0;
}
