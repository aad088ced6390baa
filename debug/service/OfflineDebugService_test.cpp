// The debug service's edits of the save record: time offsets with forced saves, items by record or
// by count, areas and groups completed on the save; and the service that does nothing.
#include "debug/service/OfflineDebugService.h"

#include <gtest/gtest.h>

#include "debug/entries/DebugEntry.h"
#include "debug/service/NullDebugService.h"
#include "debug/testing/DebugWorld.h"
#include "engine/log/Log.h"
#include "foundation/locator/ServiceLocator.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/meta_api/AreaItems.h"
#include "state/meta_api/ResourceReward.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// The least an entry needs to be registered, so that the tests can look at the services it was
// given.
class ProbeEntry : public DebugEntry {
  public:
    ProbeEntry() : DebugEntry(DebugGroup::General) {}
    std::string title() const override { return "Probe"; }
    void Apply() override {}
};

class OfflineDebugServiceTest : public ::testing::Test {
  protected:
    // Writes stay pending until a test completes or fails them, so a test can look at the state
    // between the request for a save and its end.
    OfflineDebugServiceTest() { store.completeAtOnce = false; }

    DebugWorld world;
    OfflineDebugService& service = *world.debugService;
    ControlledSaveStore& store = *world.store;
    ItemDescription& coins = *world.content.coins;
};

TEST_F(OfflineDebugServiceTest, TwoOffsetsOfAnHourAddUpToTwoHoursEachWithAForcedSaveThroughAnOpenBatch) {
    world.validation->StartBatch();
    service.OffsetTime(3600);
    EXPECT_EQ(store.writes(), 1) << "a forced save ignores the batch";
    // The pending write is finished before the next edit, so each count that follows stands for
    // one more forced save.
    store.CompleteNext();
    service.OffsetTime(3600);
    EXPECT_EQ(store.writes(), 2);
    EXPECT_FLOAT_EQ(world.save().debugTimeOffset, 7200);
    store.CompleteNext();
    service.ResetTimeOffset();
    EXPECT_EQ(store.writes(), 3);
    // Back to zero in one step, whatever had been added before.
    EXPECT_FLOAT_EQ(world.save().debugTimeOffset, 0);
}

TEST_F(OfflineDebugServiceTest, OrdinaryEditsWaitForTheBatchToEnd) {
    world.validation->StartBatch();
    service.AddItem(coins, 5);
    // The edit is in the record already; only its write waits for the batch.
    EXPECT_EQ(store.writes(), 0);
    world.validation->EndBatch();
    EXPECT_EQ(store.writes(), 1);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(world.save(), coins), 5);
}

TEST_F(OfflineDebugServiceTest, RegisteringGivesTheEntryItsServicesAndUnregisteringDropsIt) {
    auto entry = std::make_shared<ProbeEntry>();
    service.RegisterDebug(entry);
    // Compared by address: the entry must get this very service and this world's locator, not
    // others of the same type.
    EXPECT_EQ(entry->debugService, &service);
    EXPECT_EQ(entry->serviceLocator, &world.locator);
    ASSERT_EQ(service.debugEntries().size(), 1u);
    service.UnregisterDebug(entry);
    EXPECT_TRUE(service.debugEntries().empty());
}

TEST_F(OfflineDebugServiceTest, ALiveItemIsSavedAsItsOwnRecordWithItsUid) {
    const auto sword = world.live().AddItem(world.sword, 1, false).front();
    service.AddItem(*sword);
    // The record carries the live sword's uid, which is what SetItemCount later matches on.
    EXPECT_EQ(world.SavedUids(30001), std::vector<int>{sword->uid()});
}

TEST_F(OfflineDebugServiceTest, SettingAStackCountMakesTheRecordWhenMissing) {
    service.SetItemCount(coins, 40);
    const auto stack =
        LocalUserNodeExtensions::FindItemComponent<StackableComponentNode>(world.save(), 10031);
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->count, 40);
    service.SetItemCount(coins, 3);
    // Read through the pointer found before the second call, so the same record was changed and
    // not replaced.
    EXPECT_EQ(stack->count, 3);
    EXPECT_EQ(world.SavedUids(10031).size(), 1u);
}

TEST_F(OfflineDebugServiceTest, SettingACountWithoutAStackDropsTheRecordsTheLivePlayerNoLongerHolds) {
    // Swords have no stack, so three of them are three items with three uids, each saved as its
    // own record.
    const auto items = world.live().AddItem(world.sword, 3, false);
    service.AddItems(items);
    ASSERT_EQ(world.SavedUids(30001), world.LiveUids(30001));
    // The middle sword leaves the live player while the save still has all three. Dropping merely
    // the last record would leave the wrong two uids behind.
    world.live().TryRemoveItem(items[1]);
    service.SetItemCount(world.sword, 2);
    EXPECT_EQ(world.SavedUids(30001), world.LiveUids(30001));
    // Records whose uids the live player never had go from the last one.
    LocalUserNodeExtensions::AddItem(world.save(), world.sword, world.uidPool(), 2);
    // Four records are saved now, two of them unknown to the live player. One has to go, and only
    // the number left is checked.
    service.SetItemCount(world.sword, 3);
    EXPECT_EQ(world.SavedUids(30001).size(), 3u);
    // From 3 to 5 records: the two missing ones are added to the save, though the live player
    // holds just two swords.
    service.SetItemCount(world.sword, 5);
    EXPECT_EQ(world.SavedUids(30001).size(), 5u);
}

TEST_F(OfflineDebugServiceTest, CompletingAnAreaMakesItsRecordWithEverySiteAndEveryTaskOfItsTreeComplete) {
    const IDebugService::Rewards rewards{std::make_shared<ResourceReward>(&coins, 5)};
    service.CompleteArea(world.content.Area(60111), rewards);
    const auto area = world.SavedArea(60111);
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->isComplete);
    // The new record brings the area's three sites with it; completing the area only marks them.
    ASSERT_EQ(area->sites.size(), 3u);
    for (const auto& site : area->sites) EXPECT_TRUE(site->isUnlocked && site->isComplete);
    ASSERT_TRUE(area->tasks);
    std::vector<int> taskIds;
    for (const auto& task : *area->tasks) {
        taskIds.push_back(task->id);
        EXPECT_TRUE(task->isComplete && task->completeSeen);
    }
    // All four tasks in the order of the description's tree, though the area's record was made by
    // this very call.
    EXPECT_EQ(taskIds, (std::vector<int>{62111, 62112, 62113, 62114}));
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(world.save(), coins), 5);
    // Sites, tasks, the area and its rewards go out in a single write.
    EXPECT_EQ(store.writes(), 1);
}

TEST_F(OfflineDebugServiceTest, CompletingAGroupWithoutItsRecordStillCompletesItsAreasAndAddsTheRewards) {
    const IDebugService::Rewards rewards{std::make_shared<ResourceReward>(&coins, 9)};
    service.CompleteAreaGroup(world.content.Group(60001), rewards);
    // The missing group record is not made along the way, while the records of both areas are.
    EXPECT_FALSE(LocalUserNodeExtensions::FindItem(world.save(), 60001));
    ASSERT_TRUE(world.SavedArea(60111) && world.SavedArea(60112));
    EXPECT_TRUE(world.SavedArea(60111)->isComplete && world.SavedArea(60112)->isComplete);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(world.save(), coins), 9);
    EXPECT_EQ(store.writes(), 1) << "one save for the whole group";
}

TEST_F(OfflineDebugServiceTest, CompletingAGroupMarksItsRecordWhenTheSaveHasOne) {
    // The record is made beforehand because completing a group only marks one that exists.
    LocalUserNodeExtensions::FindOrCreateItem(world.save(), world.content.Group(60001), world.uidPool());
    service.CompleteAreaGroup(world.content.Group(60001), {});
    const auto group = LocalUserNodeExtensions::FindItem<AreaGroupItemNode>(world.save(), 60001);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isComplete);
}

TEST_F(OfflineDebugServiceTest, TheGameResetCallsBackOnlyOnceTheNewRecordIsWritten) {
    // In place before the first reset, whose failure is logged as an error.
    engine::LogCapture log;
    int calls = 0;
    service.ResetGame([&calls] { ++calls; });
    // The write of the first reset fails; passing time then gives the continuation its chance to
    // run.
    store.FailNext();
    world.Pass(1);
    EXPECT_EQ(calls, 0) << "a failed reset does not call back";
    service.ResetGame([&calls] { ++calls; });
    // Time alone must not trigger the callback while the second reset's write is still pending.
    world.Pass(1);
    EXPECT_EQ(calls, 0) << "not before the record is written";
    store.CompleteNext();
    world.Pass(1);
    // One call in all: the second reset's, with none made up for the failed one.
    EXPECT_EQ(calls, 1);
}

TEST(NullDebugServiceTest, AnswersANewEmptyListOnEveryReadAndKeepsNothing) {
    NullDebugService service;
    auto entry = std::make_shared<ProbeEntry>();
    service.RegisterDebug(entry);
    // Each read returns a list by value, so adding to this one must not show in the next.
    auto first = service.debugEntries();
    EXPECT_TRUE(first.empty());
    first.push_back(entry);
    EXPECT_TRUE(service.debugEntries().empty()) << "a read is not the list another read changed";
    EXPECT_EQ(entry->debugService, nullptr) << "nothing was injected";
}

}  // namespace
