// The board screen under the pointer: a full 9 x 7 board (every slot holding an item, in twin
// pairs three slots apart). Each move is a pointer down on an item, a drag across three slots
// and a release on its twin, merged through the slot's drop listener and the board commands,
// then the freed slot refilled and the merged item put back to its level, so the board stays
// full. The items wear the bundle's pictures. The save store is in memory and its first write never
// completes, so later saves wait and no save is written during the run. Target: under 1 ms a move. The same
// board screen drawn with the software renderer at 1280 x 720. Target: under 4 ms a frame; the number of draw
// commands is printed with it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/commands/SlotItemCommands.h"
#include "board/loading/BoardLoader.h"
#include "board/model/BoardItem.h"
#include "board/templates/BoardAreaTemplate.h"
#include "board/templates/SlotViewTemplate.h"
#include "board/testing/TestBoardContent.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/content/ContentPackage.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/items/components/ItemDataComponentDescriptions.h"

namespace {

constexpr const char* kSlotTemplate = "Bench/Board/Slot";
constexpr float kCell = 64;
constexpr double kFrame = 1.0 / 60;
// Each row: three twin pairs three slots apart and one more item.
const char* const kRow = "A1 B1 A2 A1 B1 A2 B2";

struct BoardBench {
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    std::unique_ptr<engine::UiRuntime> ui = std::make_unique<engine::UiRuntime>(*runtime);
    std::unique_ptr<engine::SdlRenderer> renderer;
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    BoardLoader* loader = nullptr;
    BoardDisplay* display = nullptr;
    int move = 0;

    BoardBench() {
        engine::Log::SetConsoleEnabled(false);
        engine::Screen::SetSize(1280, 720);
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(1280, 720, error);
        if (renderer)
            engine::Graphic::SetTextMeasurer(
                [r = renderer.get()](const engine::TextRun& run) { return r->MeasureText(run); });
        // The items wear the bundle's pictures, so the frame draws what the game draws.
        auto& package = Halvorn::AssetManagement::Content::ContentPackage::Instance();
        if (package.Initialize(std::filesystem::path(OSTREL_SOURCE_DIR) / "content/bundle"))
            package.AttachTo(*runtime);
        const char* const pictures[] = {"ReedStalk",  "ReedBundle", "ReedTwine", "WovenMat",
                                        "ReedBasket", "MudDab",     "ClayBall",  "LittleCup"};
        const int ids[] = {TestBoardContent::A(1), TestBoardContent::A(2), TestBoardContent::A(3),
                           TestBoardContent::A(4), TestBoardContent::A(5), TestBoardContent::B(1),
                           TestBoardContent::B(2), TestBoardContent::B(3)};
        for (int i = 0; i < 8; ++i) {
            auto icon = std::make_shared<SpriteIconComponentDescription>();
            icon->spriteReference =
                Halvorn::AssetManagement::AssetReference(std::string("Sprites/Items/") + pictures[i]);
            const_cast<ItemDescription&>(content.Item(ids[i])).componentDescriptions.push_back(icon);
        }
        content.AddBoard(std::vector<std::string>(9, kRow));
        engine::PrefabRegistry::Register(kSlotTemplate, [] {
            SlotViewTemplate::Look look;
            look.size = {kCell, kCell};
            look.returnSeconds = 0;
            return SlotViewTemplate::Build(look);
        });
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* screen = engine::GameObject::Create<engine::RectTransform>("BoardScreen");
        screen->SetActive(false);
        screen->AddComponent<engine::Canvas>()->UpdateRootRect();
        screen->AddComponent<engine::GraphicRaycaster>();
        engine::UiNode root(screen);
        root.Stretch();
        engine::UiNode area = root.Child("BoardArea").Stretch();
        const auto built = BoardAreaTemplate::Build(area, kSlotTemplate, {kCell, kCell}, {4, 4});
        loader = built.loader;
        world.locator.ProvideServices(*screen);
        screen->SetActive(true);
        display = loader->display();
        runtime->StepFrames(10, kFrame);
    }
    ~BoardBench() {
        // The screen goes before the services it was given.
        ui.reset();
        runtime.reset();
        engine::Graphic::SetTextMeasurer(nullptr);
        engine::PrefabRegistry::Unregister(kSlotTemplate);
    }

    engine::Vector2 Centre(int x, int y) const {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(
            display->GetSlotDisplay(GridPosition{x, y})->transform());
        return engine::RectTransformUtility::ScreenRect(*rect, nullptr).center();
    }
    void Frame() { runtime->StepFrames(1, kFrame); }

    // One move: the twin pair of the move's number, merged by the pointer, then put back.
    bool Move() {
        const int pair = move++ % 27;
        const int x = pair % 3, y = pair / 3;
        const engine::Vector2 from = Centre(x, y), to = Centre(x + 3, y);
        Slot& origin = *display->board()->GetSlot(x, y);
        Slot& target = *display->board()->GetSlot(x + 3, y);
        const int id = origin.itemDescriptionId;
        engine::Input::SetMousePosition(from);
        engine::Input::SetMouseButton(0, true);
        Frame();
        for (int step = 1; step <= 3; ++step) {
            engine::Input::SetMousePosition({from.x + (to.x - from.x) * step / 3, from.y});
            Frame();
        }
        engine::Input::SetMouseButton(0, false);
        Frame();
        const bool merged = origin.isEmpty() && target.itemDescriptionId != id;
        auto& validation = *world.validation;
        validation.GetCommand<CreateSlotItemCommand>().Run(&origin, id, nullptr, nullptr);
        validation.GetCommand<ReplaceSlotItemCommand>().Run(&target, id, nullptr, nullptr);
        return merged;
    }
};

// Made on first use and let go at the end of main, before the engine's own statics go.
std::unique_ptr<BoardBench>& Held() {
    static std::unique_ptr<BoardBench> bench;
    return bench;
}

BoardBench& Shared() {
    if (!Held())
        Held() = std::make_unique<BoardBench>();
    return *Held();
}

void BM_BoardMoveByPointer(benchmark::State& state) {
    BoardBench& bench = Shared();
    int merges = 0;
    for (auto _ : state) merges += bench.Move() ? 1 : 0;
    state.counters["merged"] = merges == static_cast<int>(state.iterations()) ? 1 : 0;
    state.counters["slots"] = static_cast<double>(bench.display->GetSlotDisplays().size());
}
BENCHMARK(BM_BoardMoveByPointer)->Unit(benchmark::kMillisecond);

void BM_BoardFrameDrawSoftware1280x720(benchmark::State& state) {
    BoardBench& bench = Shared();
    if (!bench.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    engine::DrawList list;
    for (auto _ : state) {
        engine::BuildUiDrawList(list);
        bench.renderer->Render(list);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BoardFrameDrawSoftware1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Held().reset();
    return 0;
}
