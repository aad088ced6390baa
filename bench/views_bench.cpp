// Showing and closing an overlay of 50 widgets through the view manager,
// 1,000 times: the template is built, injected, shown (the frame lays it out
// and runs its hooks) and closed (destroyed at the end of the frame). Target:
// under 0.2 ms per show-and-close, creation included.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/locator/ServiceLocator.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/View.h"
#include "ui/views/ViewManager.h"

namespace {

constexpr int kShows = 1000;
constexpr int kRuns = 7;
constexpr double kTargetMs = 0.2;

// An overlay of 50 widgets: a shade, a panel, and a grid of 24 labelled
// icons (an image and a label each).
std::unique_ptr<engine::GameObject> FiftyWidgetOverlay() {
    auto root = ViewStyle::ViewRoot("BenchOverlay", 10);
    root->AddComponent<View>()->viewType = ViewType::Overlay;
    engine::UiNode ui(root.get());
    ui.Stretch();
    ViewStyle::Shade(ui);
    engine::UiNode panel = ViewStyle::Panel(ui, "Panel");
    panel.AnchorAt({0.5f, 0.5f}).Size(640, 900);
    engine::UiNode grid = panel.Grid("Grid", {180, 120}, {12, 12}, 3);
    for (int i = 0; i < 24; ++i) {
        engine::UiNode cell = grid.Picture("Icon" + std::to_string(i), nullptr);
        ViewStyle::Label(cell, "Count", std::to_string(i * 7), HouseStyle::TextRole::Number).Stretch();
    }
    return root;
}

}  // namespace

int main() {
    engine::Log::SetConsoleEnabled(false);
    auto runtime = engine::Runtime::WithManualClock();
    auto ui = std::make_unique<engine::UiRuntime>(*runtime);
    engine::Screen::SetSize(720, 1280);
    engine::PrefabRegistry::Register("Bench/Overlay", FiftyWidgetOverlay);
    Halvorn::ServiceLocator locator;
    ViewManager viewManager;
    locator.Register(&viewManager);
    viewManager.AssignServices(locator);
    const ViewManager::TemplateReference overlay("Bench/Overlay");

    int widgets = 0;
    {
        View* probe = viewManager.Show<View>(overlay);
        widgets = static_cast<int>(probe->GetComponentsInChildren<engine::Graphic>(true).size());
        probe->ForceClose();
        runtime->StepFrames(1, 1.0 / 60);
    }

    std::vector<double> perShowMs;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kShows; ++i) {
            View* view = viewManager.Show<View>(overlay);
            runtime->StepFrames(1, 1.0 / 60);  // laid out and started
            view->Close();
            runtime->StepFrames(1, 1.0 / 60);  // destroyed
        }
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        perShowMs.push_back(took.count() / kShows);
    }
    std::sort(perShowMs.begin(), perShowMs.end());
    const double median = perShowMs[perShowMs.size() / 2];
    std::printf("overlay of %d widgets, shown and closed %d times, %d runs\n", widgets, kShows, kRuns);
    std::printf(
        "per show-and-close (two frames, creation included): best %.4f ms, median %.4f ms (target < %.1f "
        "ms)\n",
        perShowMs.front(), median, kTargetMs);
    std::printf("live views left: %zu\n", viewManager.allViews().size());
    ui.reset();
    runtime.reset();
    return 0;
}
