// Resource commands with real saves: 10,000 commands, each a live change, its mirror on the save
// record and a save request, with the save file written to disk through the merged saves.
// Target: over 50,000 commands per second, with at most one write running at any time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/io/FileWorker.h"
#include "engine/runtime/MainThreadQueue.h"
#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/events/EventBus.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/accounts/AccountManager.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/OfflineValidationService.h"
#include "state/commands/ResourceItemCommands.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemRecordTypes.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/services/OfflineUserService.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "state/user/UserRecordTypes.h"

namespace {

using Halvorn::Descriptions::DescriptionQuery;
using Halvorn::Descriptions::Generator;
using Halvorn::Descriptions::IDescription;

// Times ten thousand resource commands against a store that writes real files. Each iteration
// builds the user service, validation service and locator anew while the clock is paused, and adds
// the same amounts of two items to the live user and to the save record. The timed loop then runs
// use, refill and add commands from one thread and drains the main-thread queue at intervals.
// WatchedStore sits between the user service and the real store, and its counts are read only
// after the flush loop has ended.
constexpr int kCommands = 10000;
// Commands between two drains of the main-thread queue, as within one frame.
constexpr int kCommandsPerFrame = 100;

// The balance data the commands touch.
class BenchDescriptions : public Halvorn::Descriptions::IDescriptionDatabase {
  public:
    std::vector<std::shared_ptr<ItemDescription>> all;

    // Returns a reference that stays good as more items are added: the vector holds shared
    // pointers, so growing it moves the pointers and not the descriptions.
    ItemDescription& AddStackable(int id, int maxCount) {
        auto description = std::make_shared<ItemDescription>();
        description->id = id;
        auto stack = std::make_shared<StackableComponentDescription>();
        stack->id = 2;
        stack->maxCount = maxCount;
        stack->permanent = true;
        description->componentDescriptions.push_back(stack);
        all.push_back(description);
        return *description;
    }

    using IDescriptionDatabase::FindDescription;
    using IDescriptionDatabase::FindDescriptions;
    const IDescription* FindDescription(const DescriptionQuery& type) override {
        for (const auto& d : all)
            if (type.Accepts(d.get()))
                return d.get();
        return nullptr;
    }
    // The first description with the id settles the search: if it is of the wrong type the result
    // is null, and later entries are not tried.
    const IDescription* FindDescription(const DescriptionQuery& type, int id) override {
        for (const auto& d : all)
            if (d->Id() == id)
                return type.Accepts(d.get()) ? d.get() : nullptr;
        return nullptr;
    }
    // A coroutine that runs as the caller iterates, so the query is taken by value to live in its
    // frame. Adding to the list during a walk could invalidate the loop's iterator.
    Generator<const IDescription*> FindDescriptions(DescriptionQuery type) override {
        for (const auto& d : all)
            if (type.Accepts(d.get()))
                co_yield d.get();
    }
    Generator<const IDescription*> FindDescriptions(DescriptionQuery type,
                                                    UntypedPredicate predicate) override {
        // The type test has to come first, as the predicate is untyped and may assume the class it
        // was written for.
        for (const auto& d : all)
            if (type.Accepts(d.get()) && predicate(*d))
                co_yield d.get();
    }
};

// Counts the writes and how many run at once.
class WatchedStore : public Halvorn::Serialization::IGameDataStore<LocalUserNode> {
  public:
    explicit WatchedStore(std::shared_ptr<IGameDataStore<LocalUserNode>> inner) : inner_(std::move(inner)) {}
    // Plain counters without a lock, so saves must start and their continuations must run on one
    // thread.
    int writes = 0;
    int running = 0;
    int mostAtOnce = 0;
    engine::Task<std::shared_ptr<LocalUserNode>> LoadGameAsync(
        Halvorn::CancellationToken token = {}) override {
        return inner_->LoadGameAsync(token);
    }
    engine::Task<void> SaveGameAsync(const LocalUserNode* data,
                                     Halvorn::CancellationToken token = {}) override {
        ++writes;
        // Raised before the inner save starts and lowered when its task ends. A second save begun
        // before the first ends makes running 2, and mostAtOnce keeps that 2 afterwards.
        mostAtOnce = std::max(mostAtOnce, ++running);
        engine::Task<void> write = inner_->SaveGameAsync(data, token);
        // The continuation holds a bare this, so the store must outlive every write it has begun.
        write.ContinueWith([this](const engine::Task<void>&) { --running; });
        return write;
    }

  private:
    std::shared_ptr<IGameDataStore<LocalUserNode>> inner_;
};

void BM_ResourceCommandsWithRealSaves(benchmark::State& state) {
    RegisterItemRecordTypes();
    RegisterUserRecordTypes();
    DataTesting::TemporaryFolder folder;
    BenchDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, 0);
    ItemDescription& oil = descriptions.AddStackable(10033, 5);
    auto refill = std::make_shared<RechargeableComponentDescription>();
    refill->id = 3;
    refill->refillCosts.costs.push_back(std::make_shared<ResourceCostDescription>(&coins, 1));
    oil.componentDescriptions.push_back(refill);

    long long commands = 0;
    int writes = 0;
    int mostAtOnce = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UniqueIdCreator::Reset();
        auto store =
            std::make_shared<WatchedStore>(Halvorn::Serialization::CreateSaveGameStore<LocalUserNode>(
                folder.Path().string(), Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()));
        OfflineUserService offline(nullptr, &descriptions, store);
        offline.InitializeAsync();
        // The task from InitializeAsync is not awaited, so its work is settled here before a user
        // is asked for.
        DataTesting::Settle();
        offline.GetOrCreateUser("", {});
        DataTesting::Settle();
        OfflineValidationService validation(&offline, &descriptions, nullptr);
        AccountManager accountManager;
        EventBus eventBus;
        Halvorn::ServiceLocator locator;
        validation.AssignServices(locator);
        locator.Register(&descriptions);
        locator.Register(&validation);
        locator.Register(&offline);
        locator.Register(&eventBus);
        locator.Register(&accountManager);
        accountManager.localUser = std::make_shared<LocalUser>(&descriptions, &validation, nullptr);
        // The coins cover all refills: 10,000 commands hold 1,428 of them at one coin each.
        accountManager.localUser->AddItem(coins, kCommands, true);
        LocalUserNodeExtensions::AddItem(*offline.localUserNode(), coins, offline.uidPool(), kCommands);
        accountManager.localUser->AddItem(oil, 5, true);
        LocalUserNodeExtensions::AddItem(*offline.localUserNode(), oil, offline.uidPool(), 5);
        validation.RegisterCommand<AddResourceItemValidationCommand>();
        validation.RegisterCommand<UseResourceItemValidationCommand>();
        validation.RegisterCommand<RefillResourceItemValidationCommand>();
        auto& add = validation.GetCommand<AddResourceItemValidationCommand>();
        auto& use = validation.GetCommand<UseResourceItemValidationCommand>();
        auto& refillCommand = validation.GetCommand<RefillResourceItemValidationCommand>();
        int refused = 0;
        const auto onRefused = [&refused] { ++refused; };
        // The store has already counted any saves made during set-up; taking this off leaves those
        // of the commands.
        const int writesBefore = store->writes;
        state.ResumeTiming();

        // Five uses empty the lamp oil, a refill fills it again, and coins are added between.
        for (int i = 0; i < kCommands; ++i) {
            // Commands 0 to 4 take the oil from 5 to 0, command 5 refills it and command 6 adds
            // coins. As 10,000 is 1,428 times 7 plus 4, the run ends on four uses with one oil
            // left.
            const int step = i % 7;
            if (step < 5)
                use.Run(oil, nullptr, onRefused);
            else if (step == 5)
                refillCommand.Run(oil, nullptr, onRefused);
            else
                add.Run(coins, nullptr, onRefused, false);
            // Drains after commands 100, 200 and so on, 100 times in all, the last right after the
            // final command.
            if ((i + 1) % kCommandsPerFrame == 0)
                engine::MainThreadQueue::Drain();
        }

        state.PauseTiming();
        // Finishing a write on the worker is not enough: its result reaches the services through
        // the queue, and that may start the next merged save. So both steps repeat until no flush
        // is left.
        while (offline.isFlushing()) {
            engine::FileWorker::WaitIdle();
            engine::MainThreadQueue::Drain();
        }
        if (refused != 0)
            state.SkipWithError("a command was refused");
        commands += kCommands;
        writes += store->writes - writesBefore;
        mostAtOnce = std::max(mostAtOnce, store->mostAtOnce);
        state.ResumeTiming();
    }
    state.counters["commands_per_second"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
    // An average per iteration: 60 writes over five iterations would show as 12.
    state.counters["writes_per_10000"] =
        benchmark::Counter(static_cast<double>(writes) / static_cast<double>(state.iterations()));
    state.counters["most_writes_at_once"] = mostAtOnce;
}
BENCHMARK(BM_ResourceCommandsWithRealSaves)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
