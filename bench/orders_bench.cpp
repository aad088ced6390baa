// Moves on the board with five open orders on the strip: the built-in game on a fresh profile,
// the board opened from the home screen, its orders filled up to five, then 2,000 moves of one
// item between two free slots, each a move command with its save request and everything the
// board change sets off (the orders recount, re-sort and re-mark their slots, the ticks and the
// cards follow). Target: under 1 ms per move.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "board/commands/GestureCommands.h"
#include "board/model/BoardItem.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "content/ContentCheckCommand.h"
#include "content/ContentRegistration.h"
#include "content/startup/GameStartUp.h"
#include "content/testing/InstalledBundles.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/OrderManager.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/MainController.h"
#include "state/commands/IValidationService.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

namespace {

// Plays the built-in game inside this process and times commands on it directly. main prepares a
// data folder, a manually clocked runtime and the content, then steps frames until the home screen
// offers its play button and clicks it through the simulated mouse. Once the order and board
// services exist and the strip is full, it runs the move command in timed batches and prints the
// median. Service() looks up what the running game has registered, so it is only useful after the
// launcher has started.
constexpr int kMoves = 2000;
constexpr int kRuns = 5;
constexpr std::size_t kOrders = 5;
constexpr double kTargetMs = 1.0;

template <class T>
T* Service() {
    // Gives null while there is no controller or locator yet, which lets the start-up loops poll
    // it every frame.
    MainController* controller = MainController::instance();
    return controller && controller->serviceLocator() ? controller->serviceLocator()->GetServiceOrDefault<T>()
                                                      : nullptr;
}

}  // namespace

int main() {
    engine::Log::SetConsoleEnabled(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("ostrel-orders-bench-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would bring its old profile along, so
    // it goes before the path is set.
    std::filesystem::remove_all(folder);
    engine::DataFolder::SetPath(folder);
    (void)engine::DataFolder::Ensure();
    auto runtime = engine::Runtime::WithManualClock();
    // Declared after the runtime it refers to, so it is destroyed first.
    auto ui = std::make_unique<engine::UiRuntime>(*runtime);
    RegisterGameClasses();
    auto& package = Halvorn::AssetManagement::Content::ContentPackage::Instance();
    if (!package.Initialize(BuiltInBundleDir())) {
        std::fprintf(stderr, "orders_bench: cannot read the built-in content\n");
        return 1;
    }
    package.AttachTo(*runtime);
    InstallGameStartUp();
    InstallWithoutTutorials();
    AppShellHooks::Current().createAssetManager = [] {
        return std::make_shared<Halvorn::AssetManagement::AssetManager>(
            std::make_shared<Halvorn::AssetManagement::CatalogAssetService>(),
            std::make_shared<InstalledBundles>());
    };
    // Waiting for the file worker before each step keeps progress per frame independent of disk
    // speed.
    const auto frame = [&] {
        engine::FileWorker::WaitIdle();
        runtime->Step(1.0 / 30);
    };
    // Checks before the first frame and again after the last, so success on frame 900 still
    // counts. The limit is 30 s of game time (900 steps of 1/30 s).
    const auto until = [&](auto done) {
        for (int i = 0; i < 900 && !done(); ++i) frame();
        return done();
    };
    AppLauncher::OnApplicationLoaded();
    if (!engine::SceneManager::LoadScene(AppLauncher::kFirstScene))
        return 1;
    const auto playButton = [] {
        auto* tags = Service<Halvorn::UI::UITagManager>();
        return tags ? tags->FindUITag("Home.PlayButton", false) : nullptr;
    };
    if (!until(playButton))
        return 1;
    // Two more seconds of game time pass before the click; the button's position is read only
    // afterwards, so the mouse goes to where it is by then.
    for (int i = 0; i < 60; ++i) frame();
    engine::Input::SetMousePosition(
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, playButton()->transform()->position()));
    // The press gets a frame of its own before the release; otherwise no step would see the button
    // down.
    engine::Input::SetMouseButton(0, true);
    frame();
    engine::Input::SetMouseButton(0, false);
    if (!until([] { return Service<OrderManager>() && Service<BoardDisplay>(); })) {
        std::fprintf(stderr, "orders_bench: the board did not open\n");
        return 1;
    }
    OrderManager& orders = *Service<OrderManager>();
    BoardDisplay& board = *Service<BoardDisplay>();
    // Five places on the strip, filled at once.
    orders.boardItem->regularOrderCapacity = static_cast<int>(kOrders) - orders.boardItem->starOrderCapacity;
    orders.TryCreateOrder();
    for (int i = 0; i < 30; ++i) frame();
    // A strip with any other number of orders would make the time per move incomparable, so the
    // run ends here.
    if (orders.orders.size() != kOrders) {
        std::fprintf(stderr, "orders_bench: %zu orders open, not %zu\n", orders.orders.size(), kOrders);
        return 1;
    }

    // A Reed Stalk moves between two free cells of the bottom row and back.
    SlotDisplay* a = board.GetSlotDisplay(GridPosition{2, 8});
    SlotDisplay* b = board.GetSlotDisplay(GridPosition{0, 8});
    auto& move = Service<IValidationService>()->GetCommand<MoveItemsCommand>();
    std::vector<double> perMove;
    int moved = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMoves; ++i) {
            // The direction follows the count of completed moves, not i: 0 goes forth, 1 back, and
            // a move whose callback is not called is tried again the same way. No frame runs
            // inside this loop, so alternating relies on the callback arriving during Run.
            const bool forth = (moved % 2) == 0;
            move.Run(
                forth ? b : a, forth ? a : b, [&] { ++moved; }, nullptr);
        }
        // Taken before the frame below, which therefore stays out of the figure. A batch of 500 ms
        // gives 500 / 2000 = 0.25 ms per move.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        perMove.push_back(ms / kMoves);
        frame();
    }
    std::sort(perMove.begin(), perMove.end());
    // With five sorted runs this is index 2; the first is the best and the last the worst.
    const double median = perMove[perMove.size() / 2];
    std::printf("orders_bench: %d moves x %d runs with %zu open orders (%d moved)\n", kMoves, kRuns,
                orders.orders.size(), moved);
    std::printf("  median %.4f ms per move (best %.4f, worst %.4f); target under %.1f ms: %s\n", median,
                perMove.front(), perMove.back(), kTargetMs, median < kTargetMs ? "met" : "MISSED");
    runtime->Shutdown();
    std::filesystem::remove_all(folder);
    // The exit code reflects whether all 10,000 moves completed; a missed target is only printed.
    return moved == kMoves * kRuns ? 0 : 1;
}
