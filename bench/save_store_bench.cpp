// The full save and load of a 10,000-item profile through the game's save
// store (mapper, JSON writer or reader, atomic file write with fsync, backup
// store), and the in-memory part alone. Target: under 50 ms each way.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/DefaultRepetitions.h"
#include "bench/RunSummary.h"
#include "engine/reflection/Reflect.h"
#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/serialization/JsonNodeSerializer.h"

namespace {

using Halvorn::Serialization::INode;

// Records shaped like the game's: items with component lists, some with a
// producer holding an appointment, a board position for a third of them.
class BenchAppointmentNode : public INode {
  public:
    std::int64_t startTime = 0;
    std::int32_t duration = 0;
    bool skipped = false;
};

class BenchComponentNode : public INode {};

class BenchStackNode : public BenchComponentNode {
  public:
    std::int32_t count = 0;
};

class BenchProducerNode : public BenchComponentNode {
  public:
    std::unique_ptr<BenchAppointmentNode> appointment;
    std::int32_t generation = 0;
    std::vector<std::int32_t> charges;
};

class BenchItemNode : public INode {
  public:
    std::int32_t uid = 0;
    std::int32_t descriptionId = 0;
    std::vector<std::unique_ptr<BenchComponentNode>> components;
};

class BenchBoardItemNode : public BenchItemNode {
  public:
    std::int32_t slotIndex = 0;
    std::int32_t boardId = 0;
};

class BenchUserNode : public INode {
  public:
    std::optional<std::string> userId;
    std::string friendCode;
    std::int32_t level = 0;
    std::int64_t experience = 0;
    float debugTimeOffset = 0;
    std::vector<std::unique_ptr<BenchItemNode>> items;
    std::map<std::int32_t, std::int32_t> ingredientsAdded;
};

void Register() {
    Halvorn::Serialization::RegisterNodeTypes();
    engine::Reflect<BenchAppointmentNode>("BenchAppointmentNode, GameLogic")
        .Base<INode>()
        .Field("startTime", &BenchAppointmentNode::startTime)
        .Field("duration", &BenchAppointmentNode::duration)
        .Field("skipped", &BenchAppointmentNode::skipped);
    engine::Reflect<BenchComponentNode>("BenchComponentNode, GameLogic").Base<INode>().Abstract();
    engine::Reflect<BenchStackNode>("BenchStackNode, GameLogic")
        .Base<BenchComponentNode>()
        .Field("count", &BenchStackNode::count);
    engine::Reflect<BenchProducerNode>("BenchProducerNode, GameLogic")
        .Base<BenchComponentNode>()
        .Field("appointment", &BenchProducerNode::appointment)
        .Field("generation", &BenchProducerNode::generation)
        .Field("charges", &BenchProducerNode::charges);
    engine::Reflect<BenchItemNode>("BenchItemNode, GameLogic")
        .Base<INode>()
        .Field("uid", &BenchItemNode::uid)
        .Field("descriptionId", &BenchItemNode::descriptionId)
        .Field("components", &BenchItemNode::components);
    engine::Reflect<BenchBoardItemNode>("BenchBoardItemNode, GameLogic")
        .Base<BenchItemNode>()
        .Field("slotIndex", &BenchBoardItemNode::slotIndex)
        .Field("boardId", &BenchBoardItemNode::boardId);
    engine::Reflect<BenchUserNode>("BenchUserNode, GameLogic")
        .Base<INode>()
        .Field("userId", &BenchUserNode::userId)
        .Field("friendCode", &BenchUserNode::friendCode)
        .Field("level", &BenchUserNode::level)
        .Field("experience", &BenchUserNode::experience)
        .Field("debugTimeOffset", &BenchUserNode::debugTimeOffset)
        .Field("items", &BenchUserNode::items)
        .Field("ingredientsAdded", &BenchUserNode::ingredientsAdded);
}

constexpr int kItems = 10000;

std::unique_ptr<BenchUserNode> MakeProfile() {
    auto user = std::make_unique<BenchUserNode>();
    user->userId = "OfflineUserId";
    user->friendCode = "123456789";
    user->level = 37;
    user->experience = 1234567;
    for (int i = 0; i < kItems; ++i) {
        std::unique_ptr<BenchItemNode> item;
        if (i % 3 == 0) {
            auto board = std::make_unique<BenchBoardItemNode>();
            board->slotIndex = i % 81;
            board->boardId = 1 + i % 3;
            item = std::move(board);
        } else {
            item = std::make_unique<BenchItemNode>();
        }
        item->uid = i % 5 == 0 ? -(i + 1) : i + 1;
        item->descriptionId = 10000 + (i * 7919) % 4000;
        auto stack = std::make_unique<BenchStackNode>();
        stack->count = i % 50;
        item->components.push_back(std::move(stack));
        if (i % 4 == 0) {
            auto producer = std::make_unique<BenchProducerNode>();
            producer->appointment = std::make_unique<BenchAppointmentNode>();
            producer->appointment->startTime = 1766736000000 + i * 977;
            producer->appointment->duration = (i * 31) % 86400;
            producer->appointment->skipped = i % 8 == 0;
            producer->generation = i % 7;
            producer->charges = {1, 2, 3};
            item->components.push_back(std::move(producer));
        }
        user->items.push_back(std::move(item));
    }
    for (int i = 0; i < 40; ++i) user->ingredientsAdded[10000 + i] = i % 4;
    return user;
}

struct Fixture {
    Fixture() {
        Register();
        profile = MakeProfile();
        store =
            Halvorn::Serialization::CreateSaveGameStore<BenchUserNode>(folder.Path().string(), serializer);
        text = serializer->Serialize(profile.get());
        DataTesting::Await(store->SaveGameAsync(profile.get()));
    }
    DataTesting::TemporaryFolder folder;
    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> serializer =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    std::unique_ptr<BenchUserNode> profile;
    std::shared_ptr<Halvorn::Serialization::BackupHandlerGameDataStore<BenchUserNode>> store;
    std::string text;
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void SaveProfile(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) DataTesting::Await(f.store->SaveGameAsync(f.profile.get()));
}

void LoadProfile(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        auto loaded = DataTesting::Await(f.store->LoadGameAsync());
        benchmark::DoNotOptimize(loaded);
        // The backup copy that a good load starts runs on; it is not part of the load.
        state.PauseTiming();
        DataTesting::Settle();
        loaded.reset();
        state.ResumeTiming();
    }
}

void SerializeProfile(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        std::string text = f.serializer->Serialize(f.profile.get());
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
}

void DeserializeProfile(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        auto user = f.serializer->Deserialize<BenchUserNode>(f.text);
        benchmark::DoNotOptimize(user);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
}

BENCHMARK(SaveProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(SerializeProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(DeserializeProfile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = WithDefaultRepetitions(argc, argv, 5);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RunSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    std::printf("\nProfile: %d items, save text %.2f MB\n", kItems, TheFixture().text.size() / 1e6);
    for (const char* name : {"SaveProfile", "LoadProfile", "SerializeProfile", "DeserializeProfile"}) {
        std::printf("%-20s median %8.2f ms\n", name, summary.Median(name).milliseconds);
    }
    std::printf("Target: SaveProfile and LoadProfile under 50 ms each\n");
    benchmark::Shutdown();
    return 0;
}
