// The player's save through the game's save store, at 1,000, 10,000 and
// 100,000 item records: the load (read, parse, map, build the live model),
// the whole save (copy, serialize, atomic write with fsync), the main
// thread's share of one save request, and the peak memory of a load. Prints
// the medians, the growth per 10x and the peak against the file size.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/DefaultRepetitions.h"
#include "bench/RunSummary.h"
#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemRecordTypes.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNode.h"
#include "state/user/UserRecordTypes.h"

namespace {

using Halvorn::Descriptions::DescriptionQuery;
using Halvorn::Descriptions::Generator;
using Halvorn::Descriptions::IDescription;

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kDescriptions = 400;

// Item descriptions found by id, as the game's description database finds them.
class BenchDescriptions : public Halvorn::Descriptions::IDescriptionDatabase {
  public:
    BenchDescriptions() {
        for (int i = 0; i < kDescriptions; ++i) {
            auto description = std::make_shared<ItemDescription>();
            description->id = 20000 + i;
            auto stack = std::make_shared<StackableComponentDescription>();
            stack->id = 2;
            stack->maxCount = 999;
            description->componentDescriptions.push_back(stack);
            byId_[description->id] = description;
        }
    }

    using IDescriptionDatabase::FindDescription;
    using IDescriptionDatabase::FindDescriptions;
    const IDescription* FindDescription(const DescriptionQuery&) override { return nullptr; }
    const IDescription* FindDescription(const DescriptionQuery& type, int id) override {
        const auto found = byId_.find(id);
        return found != byId_.end() && type.Accepts(found->second.get()) ? found->second.get() : nullptr;
    }
    Generator<const IDescription*> FindDescriptions(DescriptionQuery type) override {
        for (const auto& [id, d] : byId_)
            if (type.Accepts(d.get()))
                co_yield d.get();
    }
    Generator<const IDescription*> FindDescriptions(DescriptionQuery type,
                                                    UntypedPredicate predicate) override {
        for (const auto& [id, d] : byId_)
            if (type.Accepts(d.get()) && predicate(*d))
                co_yield d.get();
    }

  private:
    std::unordered_map<int, std::shared_ptr<ItemDescription>> byId_;
};

std::unique_ptr<LocalUserNode> MakeProfile(int items) {
    auto user = std::make_unique<LocalUserNode>();
    user->userId = "OfflineUserId";
    user->analyticsId = "OfflineUserId";
    user->secret = "OfflineUserId";
    user->friendCode = "123456789";
    user->items.reserve(static_cast<std::size_t>(items));
    for (int i = 0; i < items; ++i) {
        auto item = std::make_shared<ItemNode>();
        item->id = 20000 + (i * 7919) % kDescriptions;
        item->uid = i + 1;
        auto stack = std::make_shared<StackableComponentNode>();
        stack->id = 2;
        stack->count = 1 + i % 50;
        item->components.push_back(std::move(stack));
        user->items.push_back(std::move(item));
    }
    return user;
}

// One profile on disk, with the store that reads and writes it.
struct Profile {
    explicit Profile(int items) : record(MakeProfile(items)) {
        store =
            Halvorn::Serialization::CreateSaveGameStore<LocalUserNode>(folder.Path().string(), serializer);
        DataTesting::Await(store->SaveGameAsync(record.get()));
        fileBytes = static_cast<double>(std::ifstream(folder.File("json_save"), std::ios::ate).tellg());
    }

    // What start-up does with the save: load it, build the live model from it
    // and confirm the record (which starts the backup copy in the background).
    // The game keeps the record beside the live model.
    struct Loaded {
        std::shared_ptr<LocalUserNode> record;
        std::unique_ptr<LocalUser> user;
    };
    Loaded Load() {
        Loaded loaded;
        loaded.record = DataTesting::Await(store->LoadGameAsync());
        loaded.user = std::make_unique<LocalUser>(&descriptions, nullptr, nullptr);
        loaded.user->FromNode(*loaded.record);
        store->ConfirmLoadedRecord();
        return loaded;
    }

    DataTesting::TemporaryFolder folder;
    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> serializer =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    BenchDescriptions descriptions;
    std::unique_ptr<LocalUserNode> record;
    std::shared_ptr<Halvorn::Serialization::BackupHandlerGameDataStore<LocalUserNode>> store;
    double fileBytes = 0;
};

Profile& ProfileOf(int items) {
    static std::map<int, std::unique_ptr<Profile>> profiles;
    auto& profile = profiles[items];
    if (!profile)
        profile = std::make_unique<Profile>(items);
    return *profile;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void LoadProfile(benchmark::State& state) {
    Profile& profile = ProfileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Profile::Loaded loaded = profile.Load();
        benchmark::DoNotOptimize(loaded);
        // The backup copy that a good load starts runs on, and a game ends long
        // after its load: neither is part of the load.
        state.PauseTiming();
        DataTesting::Settle();
        loaded = {};
        state.ResumeTiming();
    }
}

// The parts of a load: the text to records (parse and map), and the live model from the records.
void ParseAndMap(benchmark::State& state) {
    Profile& profile = ProfileOf(static_cast<int>(state.range(0)));
    const std::string text = profile.serializer->Serialize(profile.record.get());
    for (auto _ : state) {
        auto loaded = profile.serializer->Deserialize<LocalUserNode>(text);
        benchmark::DoNotOptimize(loaded);
    }
}

void BuildModel(benchmark::State& state) {
    Profile& profile = ProfileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LocalUser user(&profile.descriptions, nullptr, nullptr);
        user.FromNode(*profile.record);
        benchmark::DoNotOptimize(user);
    }
}

void SaveProfile(benchmark::State& state) {
    Profile& profile = ProfileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) DataTesting::Await(profile.store->SaveGameAsync(profile.record.get()));
}

// The main thread's time for one save request, from the call to the written
// file: the copy of the record and the continuations; the serialization and
// the write run on the file worker.
void SaveMainThread(benchmark::State& state) {
    Profile& profile = ProfileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double start = ThreadSeconds();
        DataTesting::Await(profile.store->SaveGameAsync(profile.record.get()));
        state.SetIterationTime(ThreadSeconds() - start);
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int items : kSizes) benchmark->Arg(items);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(LoadProfile)->Apply(Sizes);
BENCHMARK(ParseAndMap)->Apply(Sizes);
BENCHMARK(BuildModel)->Apply(Sizes);
BENCHMARK(SaveProfile)->Apply(Sizes);
// A fixed count: with the main thread's share as the time, reaching the usual minimum time
// would take thousands of whole saves.
BENCHMARK(SaveMainThread)->Apply(Sizes)->UseManualTime()->Iterations(20);

// "VmRSS" or "VmHWM" of this process in bytes.
double StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) * 1024;
    }
    return 0;
}

constexpr const char* kPeakFlag = "--peak_of_load_in=";
constexpr const char* kColdFlag = "--cold";

// In a process of its own (started with kPeakFlag and a profile's folder):
// the memory that loading the save adds at its peak, so nothing freed earlier
// is reused: the read, the record, the live model and the backup copy, as at start-up.
// By the time the game reads the save it has read its content bundles with the
// same reader, mapper and file worker, so their code is in memory and the worker
// runs: a load of a small profile does that first. With kColdFlag the load is the
// process's first, and the figure also holds those one-off costs.
int ReportPeakOfLoad(const std::string& folder, bool cold) {
    BenchDescriptions descriptions;
    if (!cold) {
        Profile small(10);
        small.Load();
        DataTesting::Settle();
    }
    auto store = Halvorn::Serialization::CreateSaveGameStore<LocalUserNode>(
        folder, Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault());
    const double before = StatusBytes("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5";  // restarts the peak from now
    std::shared_ptr<LocalUserNode> loaded = DataTesting::Await(store->LoadGameAsync());
    LocalUser user(&descriptions, nullptr, nullptr);
    user.FromNode(*loaded);
    store->ConfirmLoadedRecord();
    DataTesting::Settle();  // the backup copy
    std::printf("%.0f\n", StatusBytes("VmHWM") - before);
    return 0;
}

double PeakLoadBytes(int items, bool cold) {
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + kPeakFlag +
                                ProfileOf(items).folder.Path().string() +
                                (cold ? std::string(" ") + kColdFlag : "");
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return 0;
    double peak = 0;
    if (std::fscanf(child, "%lf", &peak) != 1)
        peak = 0;
    pclose(child);
    return peak;
}

void PrintSummary(const RunSummary& summary) {
    std::printf("\nMedians of the repetitions (ms); growth is the ratio to the size 10x smaller.\n");
    std::printf("%8s %9s %9s %7s %9s %9s %9s %7s %12s %10s %9s %9s\n", "items", "file MB", "load", "growth",
                "parse+map", "model", "save", "growth", "main/save", "peak MiB", "peak/file", "cold/file");
    double lastLoad = 0;
    double lastSave = 0;
    for (const int items : kSizes) {
        const std::string arg = "/" + std::to_string(items);
        const double load = summary.Median("LoadProfile" + arg).milliseconds;
        const double save = summary.Median("SaveProfile" + arg).milliseconds;
        const double main = summary.Median("SaveMainThread" + arg).milliseconds;
        const double file = ProfileOf(items).fileBytes;
        const double peak = PeakLoadBytes(items, false);
        const double coldPeak = PeakLoadBytes(items, true);
        std::printf("%8d %9.2f %9.2f %6.1fx %9.2f %9.2f %9.2f %6.1fx %12.3f %10.1f %8.1fx %8.1fx\n", items,
                    file / 1e6, load, lastLoad > 0 ? load / lastLoad : 0.0,
                    summary.Median("ParseAndMap" + arg).milliseconds,
                    summary.Median("BuildModel" + arg).milliseconds, save,
                    lastSave > 0 ? save / lastSave : 0.0, main, peak / (1024 * 1024),
                    file > 0 ? peak / file : 0.0, file > 0 ? coldPeak / file : 0.0);
        lastLoad = load;
        lastSave = save;
    }
    std::printf(
        "Targets: load of 10,000 items under 20 ms; at most 11x per 10x; main thread under 1 ms per\n");
    std::printf("         save request at 10,000 items; peak memory of a load under 4x the file.\n");
    std::printf("The peak is what the load adds once the reader and the file worker are at work, as when\n");
    std::printf(
        "start-up reads the save after its content; cold/file is the same load as a process's first.\n");
}

}  // namespace

int main(int argc, char** argv) {
    RegisterItemRecordTypes();
    RegisterUserRecordTypes();
    if (argc >= 2 && std::string(argv[1]).rfind(kPeakFlag, 0) == 0)
        return ReportPeakOfLoad(std::string(argv[1]).substr(std::string(kPeakFlag).size()),
                                argc == 3 && std::string(argv[2]) == kColdFlag);
    std::vector<char*> args = WithDefaultRepetitions(argc, argv, 5);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RunSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    PrintSummary(summary);
    benchmark::Shutdown();
    return 0;
}
