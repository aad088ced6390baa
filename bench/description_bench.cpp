// Description lookups over 10,000 descriptions: by id once cached (target:
// under 1 microsecond), the first walk of a class, and a predicate search.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/DescriptionDatabase.h"

namespace {

using namespace Halvorn::Descriptions;

// Times DescriptionDatabase on balance data that its loader serves from a map in memory. World
// builds a link and a matching description for each id, enables the linker and hands linker and
// loader to the database. The cached benchmarks walk every description before timing starts; the
// first-load one builds a new World per iteration instead.
class BenchItemDescription : public Description {};
class BenchOtherDescription : public Description {};

class MemoryLoader : public IDescriptionLoader {
  public:
    std::map<std::string, std::unique_ptr<Description>> assets;
    // The map keeps ownership and the caller gets a borrowed pointer, or null for an unknown path.
    const Description* LoadDescriptionAsset(const std::string& path) override {
        const auto it = assets.find(path);
        return it == assets.end() ? nullptr : it->second.get();
    }
};

constexpr int kCount = 10000;

struct World {
    std::shared_ptr<AssetDescriptionLinker> linker = std::make_shared<AssetDescriptionLinker>();
    std::shared_ptr<MemoryLoader> loader = std::make_shared<MemoryLoader>();
    std::unique_ptr<DescriptionDatabase> db;

    World() {
        Halvorn::AssetManagement::DataAssetRegistry::Register<BenchItemDescription>("Bench.ItemDescription");
        Halvorn::AssetManagement::DataAssetRegistry::Register<BenchOtherDescription>(
            "Bench.OtherDescription");
        for (int i = 0; i < kCount; ++i) {
            const int id = 10000 + i;
            // Every fourth id is of the other class: 10000 and 10004 are, 10001 to 10003 are not.
            // That gives 7,500 items and 2,500 others.
            const bool item = i % 4 != 0;
            auto link = std::make_shared<DescriptionLink>();
            link->Id = id;
            link->Path = "BalanceData/D" + std::to_string(id);
            link->typeName = item ? "Bench.ItemDescription" : "Bench.OtherDescription";
            linker->links.push_back(link);
            std::unique_ptr<Description> d;
            if (item) {
                d = std::make_unique<BenchItemDescription>();
            } else {
                d = std::make_unique<BenchOtherDescription>();
            }
            d->id = id;
            loader->assets[link->Path] = std::move(d);
        }
        linker->OnEnable();
        db = std::make_unique<DescriptionDatabase>(linker, loader);
    }
};

void BM_FindById_Cached(benchmark::State& state) {
    World world;
    for (const auto* d : world.db->FindDescriptions<Description>()) benchmark::DoNotOptimize(d);
    // The fixed seed gives the same ids on every run, drawn ahead so the generator is not timed.
    std::mt19937 rng(7);
    std::vector<int> ids(4096);
    for (int& id : ids) id = 10000 + static_cast<int>(rng() % kCount);
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index because 4096 is a power of two: 4096 & 4095 is 0. About a
        // quarter of the ids belong to the other class, so lookups of the wrong type are part of
        // the figure.
        const auto* d = world.db->FindDescription<BenchItemDescription>(ids[i++ & 4095]);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_FindById_Cached);

void BM_FindById_FirstLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        state.ResumeTiming();
        for (int id = 10000; id < 10000 + kCount; ++id)
            benchmark::DoNotOptimize(world.db->FindDescription<Description>(id));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FindById_FirstLoad)->Unit(benchmark::kMillisecond);

void BM_FindByPredicate_Cached(benchmark::State& state) {
    World world;
    for (const auto* d : world.db->FindDescriptions<Description>()) benchmark::DoNotOptimize(d);
    for (auto _ : state) {
        // Looks for id 19999, the last link added and an item, since 9999 % 4 is 3. A search in
        // link order meets it after all the other items.
        const auto* d = world.db->FindDescription<BenchItemDescription>(
            [](const BenchItemDescription& item) { return item.Id() == 10000 + kCount - 1; });
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_FindByPredicate_Cached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
