// Template files: the first read of a 200-node template (parse, plan and the
// checking build) and then its instantiation through the catalog, 1,000 at a
// time: a fresh tree built, injected, activated in the scene and destroyed,
// one a frame (the frames themselves are not timed).
// Target: under 0.4 ms per instantiation after the first read.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/DefaultRepetitions.h"
#include "bench/RunSummary.h"
#include "content/ContentRegistration.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/templates/TemplateFile.h"

namespace {

constexpr int kRows = 20;
constexpr int kCellsPerRow = 8;
constexpr int kInstantiations = 1000;

// A screen-like tree of 200 nodes: a root, a list of 20 rows, each with a
// title and 8 cells (an image and a button bound to the root's image, with a
// label), so every node has components and a tenth of them references.
std::string TemplateOf200Nodes() {
    std::string rows;
    int nodes = 2;  // the root and the list
    for (int row = 0; row < kRows; ++row) {
        std::string cells;
        for (int cell = 0; cell < kCellsPerRow; ++cell) {
            const std::string name = "Cell" + std::to_string(cell);
            cells += std::string(cell ? "," : "") + R"({"name": ")" + name + R"(", "rect": {"size": [80, 80]},
              "components": [{"_t": "Image, Engine", "color": "#336699"},
                             {"_t": "Button, Engine", "targetGraphic": ""}]})";
        }
        rows += std::string(row ? "," : "") + R"({"name": "Row)" + std::to_string(row) +
                R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 90]},
            "components": [{"_t": "HorizontalLayoutGroup, Engine", "spacing": 4, "padding": [2, 2, 2, 2]}],
            "children": [)" +
                cells + "]}";
        nodes += 1 + kCellsPerRow;
    }
    // Fill up to 200 with one label per row.
    std::string labels;
    for (int i = 0; nodes < 200; ++i, ++nodes)
        labels += R"(,{"name": "Label)" + std::to_string(i) +
                  R"(", "rect": {}, "components": [{"_t": "Text, Engine", "text": "Row", "fontSize": 24}]})";
    return R"({"name": "Screen", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      "components": [{"_t": "Image, Engine", "color": "#000000"}],
      "children": [{"name": "List", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        "components": [{"_t": "VerticalLayoutGroup, Engine", "spacing": 8}], "children": [)" +
           rows + labels + "]}]}";
}

struct Fixture {
    Fixture() {
        RegisterGameClasses();
        bundle.AddTemplateFile("Templates/Screen", text);
        bundle.WriteCatalog();
        Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(bundle.root());
    }
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::AssetManagement::testing::TempBundle bundle;
    Halvorn::ServiceLocator locator;
    const std::string text = TemplateOf200Nodes();
};

// Made at first use and let go at the end of main, while the engine's own
// statics (the scenes its runtime shuts down) still exist.
std::unique_ptr<Fixture>& SharedSlot() {
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}

Fixture& Shared() {
    if (!SharedSlot())
        SharedSlot() = std::make_unique<Fixture>();
    return *SharedSlot();
}

double firstReadMs = 0;

// The first read as the catalog path does it: the file's text parsed, planned and built once to check it.
void BM_FirstRead(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        std::string error;
        const auto file = Halvorn::Templates::TemplateFile::Read(f.text, "Screen.json", error);
        if (!file)
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_FirstRead)->Unit(benchmark::kMillisecond);

void BM_Instantiate1000(benchmark::State& state) {
    Fixture& f = Shared();
    // The first instantiation reads the file; the loop measures the ones after it.
    const auto start = std::chrono::steady_clock::now();
    engine::GameObject* first = ServiceLocatorExtensions::InstantiateAddress(f.locator, "Templates/Screen");
    firstReadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!first) {
        state.SkipWithError("the template did not build");
        return;
    }
    engine::DestroyImmediate(first);
    for (auto _ : state) {
        for (int i = 0; i < kInstantiations; ++i) {
            engine::GameObject* copy =
                ServiceLocatorExtensions::InstantiateAddress(f.locator, "Templates/Screen");
            engine::DestroyImmediate(copy);
            // One instantiation a frame, as a game makes them: the frame (not timed) runs
            // the starts the copy queued, so the scene's lists stay short.
            state.PauseTiming();
            f.runtime->Step();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = WithDefaultRepetitions(argc, argv, 3);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RunSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    const double read = summary.Median("BM_FirstRead").milliseconds;
    const double perInstance = summary.Median("BM_Instantiate1000").milliseconds / kInstantiations;
    std::printf("\n200-node template: first read %.3f ms (first instantiation through the catalog %.3f ms)\n",
                read, firstReadMs);
    std::printf("instantiation after the first read: %.4f ms each (target under 0.4 ms) %s\n", perInstance,
                perInstance < 0.4 ? "ok" : "OVER TARGET");
    SharedSlot().reset();
    benchmark::Shutdown();
    return 0;
}
