// A screen of 500 widgets (images and labels in nested layout groups), laid
// out, raycast and drawn as a frame does. Targets: layout + raycast under
// 0.5 ms a frame, drawing with the software renderer at 1280x720 under 8 ms.
// A column of 200 labels wrapped at their width: layout under 1 ms a frame
// (and, for reference, the cost when every width changes and each label
// breaks its lines anew).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

namespace {

using namespace engine;

constexpr int kRows = 10;
constexpr int kCellsPerRow = 5;
constexpr int kPairsPerCell = 5;  // an image and a label each: 10 x 5 x 5 x 2 = 500 widgets

// Gives null when the object's transform is not a RectTransform, so callers pass only objects made
// with Create<RectTransform>.
RectTransform* Rect(GameObject* go) {
    return dynamic_cast<RectTransform*>(go->transform());
}

// The screen: canvas > column > 10 rows > 5 cells > 5 (icon, label) pairs.
struct Screen500 {
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
    std::unique_ptr<SdlRenderer> renderer;
    RectTransform* root = nullptr;
    // Counts the icons and labels only. The 10 x 5 = 50 background images of the cells come on top
    // of the 500.
    int widgets = 0;

    Screen500() {
        Log::SetConsoleEnabled(false);
        // The size is set before the canvas is made, so that UpdateRootRect below works with
        // 1280x720 and not with an earlier screen size.
        engine::Screen::SetSize(1280, 720);
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(1280, 720, error);
        // The measurer holds a plain pointer to the renderer, which must therefore outlive it.
        // Without a renderer no measurer is set here; the layout and raycast benchmarks still run,
        // and only the drawing one is skipped.
        if (renderer)
            Graphic::SetTextMeasurer(
                [r = renderer.get()](const TextRun& run) { return r->MeasureText(run); });
        GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>()->UpdateRootRect();
        canvasObject->AddComponent<GraphicRaycaster>();
        GameObject* column = GameObject::Create<RectTransform>("column", canvasObject);
        root = Rect(column);
        // Anchors at opposite corners make the column follow its parent's size, and the negative
        // delta takes 20 off each side length: in a parent of 1280x720 it is 1260x700.
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({-20, -20});
        auto* v = column->AddComponent<VerticalLayoutGroup>();
        v->SetSpacing(4);
        v->SetPadding({8, 8, 8, 8});
        for (int r = 0; r < kRows; ++r) {
            GameObject* row = GameObject::Create<RectTransform>("row", column);
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            h->SetSpacing(6);
            for (int c = 0; c < kCellsPerRow; ++c) {
                GameObject* cell = GameObject::Create<RectTransform>("cell", row);
                cell->AddComponent<Image>()->color = Color(0.2f, 0.22f, 0.3f, 1);
                auto* cv = cell->AddComponent<VerticalLayoutGroup>();
                cv->SetChildForceExpandHeight(false);
                cv->SetPadding({2, 2, 2, 2});
                for (int p = 0; p < kPairsPerCell; ++p) {
                    GameObject* pair = GameObject::Create<RectTransform>("pair", cell);
                    auto* ph = pair->AddComponent<HorizontalLayoutGroup>();
                    ph->SetChildForceExpandWidth(false);
                    ph->SetSpacing(4);
                    GameObject* icon = GameObject::Create<RectTransform>("icon", pair);
                    auto* image = icon->AddComponent<Image>();
                    image->SetSprite(std::make_shared<Sprite>("icon", "", Vector2(10, 10)));
                    // Red rises with the pair from 0.3 to 0.58 and blue falls with the cell from
                    // 0.9 to 0.5, so neighbouring icons differ in colour.
                    image->color = Color(0.3f + 0.07f * static_cast<float>(p), 0.6f,
                                         0.9f - 0.1f * static_cast<float>(c), 1);
                    GameObject* labelObject = GameObject::Create<RectTransform>("label", pair);
                    auto* label = labelObject->AddComponent<Text>();
                    label->SetFontSize(9);
                    // Row, cell and pair become the digits of the number: row 3, cell 2, pair 4
                    // gives "Item 324". The texts stay distinct as long as there are at most 10
                    // cells in a row and 10 pairs in a cell.
                    label->SetText("Item " + std::to_string(r * 100 + c * 10 + p));
                    widgets += 2;
                }
            }
        }
        // One frame and one full layout run here, so the first timed round does not meet a tree
        // that has never been laid out.
        runtime->Step(1.0 / 60);
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    }
    // The destructor body runs before the members are destroyed, so the measurer is dropped while
    // the renderer it points to is still alive.
    ~Screen500() { Graphic::SetTextMeasurer(nullptr); }
};

// The screen is built at the first call and lives until after main. Each benchmark calls this
// before its timed loop, which keeps the building out of the result, even when a filter runs just
// one of them.
Screen500& Shared() {
    static Screen500 screen;
    return screen;
}

void BM_LayoutAndRaycast(benchmark::State& state) {
    Screen500& s = Shared();
    std::vector<RaycastResult> hits;
    // Moves 37 a round before each cast: 37, 74 and so on to 1221, which is above 1200, so the
    // next is 40. The largest possible value is 1237, still within the 1280 wide screen.
    float x = 0;
    for (auto _ : state) {
        // Marking queues the column and RebuildPending does the work. Without the mark there would
        // be no change to lay out, and the round would time little more than the raycast.
        LayoutRebuilder::MarkLayoutForRebuild(s.root);
        LayoutRebuilder::RebuildPending();
        // Across the top row, over cells and the gaps between them.
        x = x > 1200 ? 40 : x + 37;
        GraphicRaycaster::RaycastAll({x, 650}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["widgets"] = s.widgets;
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_LayoutAndRaycast)->Unit(benchmark::kMillisecond);

void BM_LayoutOnly(benchmark::State& state) {
    Screen500& s = Shared();
    // Rebuilds the column directly instead of through the queue, so no mark is needed.
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(s.root);
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond);

void BM_RaycastOnly(benchmark::State& state) {
    // Called only so that the screen exists; the raycast is given a point and no root.
    Shared();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        GraphicRaycaster::RaycastAll({640, 650}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastOnly)->Unit(benchmark::kMillisecond);

void BM_DrawSoftware1280x720(benchmark::State& state) {
    Screen500& s = Shared();
    if (!s.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    DrawList list;
    for (auto _ : state) {
        BuildUiDrawList(list);
        s.renderer->Render(list);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_DrawSoftware1280x720)->Unit(benchmark::kMillisecond);

// The same list building as in BM_DrawSoftware1280x720 without the Render call, so the difference
// between the two times is roughly the cost of rendering.
void BM_BuildDrawListOnly(benchmark::State& state) {
    Shared();
    DrawList list;
    for (auto _ : state) {
        BuildUiDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_BuildDrawListOnly)->Unit(benchmark::kMillisecond);

// 200 labels of two to four lines each, wrapped at the column's width.
struct WrappedLabels {
    RectTransform* column = nullptr;
    std::vector<Text*> labels;

    WrappedLabels() {
        // Provides the runtime, the screen size and the text measurer that the labels need. It
        // also completes Screen500 first, so that the static screen is destroyed after this one.
        Shared();
        GameObject* canvasObject = GameObject::Create<RectTransform>("Wrapped");
        canvasObject->AddComponent<Canvas>()->UpdateRootRect();
        GameObject* columnObject = GameObject::Create<RectTransform>("column", canvasObject);
        column = Rect(columnObject);
        column->SetSizeDelta({240, 700});
        auto* v = columnObject->AddComponent<VerticalLayoutGroup>();
        v->SetChildForceExpandHeight(false);
        v->SetSpacing(2);
        for (int i = 0; i < 200; ++i) {
            auto* label = GameObject::Create<RectTransform>("label", columnObject)->AddComponent<Text>();
            label->SetFontSize(12);
            // The number differs in every label, and each third one is longer by a word (67 of the
            // 200), so the labels do not all measure the same.
            label->SetText("Merge three pieces of kind " + std::to_string(i) +
                           " to make a better one and earn a reward" +
                           std::string(i % 3 == 0 ? " today" : ""));
            labels.push_back(label);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    }
};

WrappedLabels& SharedWrapped() {
    static WrappedLabels labels;
    return labels;
}

void BM_WrappedLabelsLayout(benchmark::State& state) {
    WrappedLabels& w = SharedWrapped();
    for (auto _ : state) {
        // The width stays as it was, so this times a layout in which the labels can keep their
        // line breaks.
        LayoutRebuilder::MarkLayoutForRebuild(w.column);
        LayoutRebuilder::RebuildPending();
    }
    // Summed after the loop, so it costs no measured time. It shows how much the labels really
    // wrapped: 200 would mean one line each.
    float lines = 0;
    for (const Text* label : w.labels) lines += static_cast<float>(label->DrawnLayout().lines.size());
    state.counters["labels"] = static_cast<double>(w.labels.size());
    state.counters["lines"] = lines;
}
BENCHMARK(BM_WrappedLabelsLayout)->Unit(benchmark::kMillisecond);

void BM_WrappedLabelsLayoutAtNewWidths(benchmark::State& state) {
    WrappedLabels& w = SharedWrapped();
    float width = 200;
    for (auto _ : state) {
        // Runs through 201, 202 and so on to 280, then 200 again: 81 whole widths, and never the
        // same one twice in a row, so each round is a real change.
        width = width >= 280 ? 200 : width + 1;
        // Nothing is marked by hand here: the rebuild relies on the size change itself to queue
        // the layout. The shared column keeps the last width, so a benchmark added after this one
        // would start from it.
        w.column->SetSizeDelta({width, 700});
        LayoutRebuilder::RebuildPending();
    }
    state.counters["labels"] = static_cast<double>(w.labels.size());
}
BENCHMARK(BM_WrappedLabelsLayoutAtNewWidths)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies a main that reads the command line and runs the registered benchmarks. It sets no
// repetitions of its own, so they have to be asked for by flag.
BENCHMARK_MAIN();
