// Merged saves: at most one write runs, requests made during it cause exactly one more write
// that holds every change; a batch holds ordinary requests back; a forced request ignores it.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "state/commands/testing/CommandWorld.h"

namespace {

// The three references bind to objects that world owns, so world has to stay the first member:
// members initialise in declaration order and these dereference it at once.
class SaveRequestsTest : public ::testing::Test {
  protected:
    CommandWorld world;
    ItemDescription& coins = world.descriptions.AddStackable(10031, "Coins", 0, true);
    OfflineValidationService& validation = *world.validation;
    ControlledSaveStore& store = *world.store;

    // Reads the snapshot taken when the write started, not the live record, so later gifts don't
    // show in it. No coins in the snapshot counts as 0, while an index of a write that never
    // started throws from the store's at().
    int SavedCoins(int write) {
        const auto& held = store.write(write).held;
        const auto found = held.find(10031);
        return found == held.end() ? 0 : found->second.units;
    }
};

TEST_F(SaveRequestsTest, ARequestWhileIdleWritesAtOnce) {
    world.Give(coins, 3);
    validation.Flush();
    EXPECT_EQ(store.writes(), 1);
    EXPECT_EQ(SavedCoins(0), 3);
    EXPECT_TRUE(world.userService->isFlushing());
    EXPECT_FALSE(world.userService->shouldFlush());
    store.CompleteNext();
    EXPECT_FALSE(world.userService->isFlushing());
    EXPECT_EQ(store.writes(), 1);
}

TEST_F(SaveRequestsTest, TenRequestsDuringOneWriteGiveExactlyOneMoreHoldingAllChanges) {
    world.Give(coins, 1);
    validation.Flush();
    // Each round raises the record by one coin while the first write still runs: write 0 keeps its
    // single coin, and the ten requests merge into write 1 with 1 + 10 = 11.
    for (int i = 0; i < 10; ++i) {
        world.Give(coins, 1);
        validation.Flush();
    }
    EXPECT_EQ(store.writes(), 1) << "no second write while the first runs";
    EXPECT_EQ(SavedCoins(0), 1) << "the first write took the record as it was when it started";
    store.CompleteNext();
    ASSERT_EQ(store.writes(), 2);
    EXPECT_EQ(SavedCoins(1), 11);
    // Completing the first write starts the second before CompleteNext returns, so one write is
    // already running again here.
    EXPECT_EQ(store.running(), 1);
    store.CompleteNext();
    EXPECT_EQ(store.writes(), 2);
    EXPECT_FALSE(world.userService->isFlushing());
    EXPECT_FALSE(world.userService->shouldFlush());
}

TEST_F(SaveRequestsTest, AFailedWriteEndsTheLoopAndTheNextRequestWritesAgain) {
    engine::LogCapture log;
    validation.Flush();
    // Given after write 0 took its snapshot, so these coins can only reach the store through a
    // later write.
    world.Give(coins, 4);
    validation.Flush();  // pending when the write fails
    store.FailNext();
    EXPECT_FALSE(world.userService->isFlushing());
    EXPECT_TRUE(world.userService->shouldFlush()) << "the request made during the failed write stays";
    EXPECT_EQ(store.writes(), 1) << "nothing is retried by itself";
    EXPECT_TRUE(log.Contains("The disk is full."));
    // The kept request needs a new call to get going; this one starts write 1, which holds the 4
    // coins that write 0 lacked.
    validation.Flush();
    ASSERT_EQ(store.writes(), 2);
    EXPECT_EQ(SavedCoins(1), 4);
}

TEST_F(SaveRequestsTest, ABatchHoldsWritesUntilItEndsWithOneWrite) {
    validation.StartBatch();
    for (int i = 0; i < 3; ++i) {
        world.Give(coins, 1);
        validation.Flush();
    }
    EXPECT_EQ(store.writes(), 0);
    validation.EndBatch();
    ASSERT_EQ(store.writes(), 1);
    EXPECT_EQ(SavedCoins(0), 3);
    EXPECT_FALSE(validation.isBatching);
}

TEST_F(SaveRequestsTest, EndBatchWithoutABatchStillWritesOnce) {
    validation.EndBatch();
    EXPECT_EQ(store.writes(), 1);
}

TEST_F(SaveRequestsTest, ABatchHasNoDepth) {
    validation.StartBatch();
    validation.StartBatch();
    validation.EndBatch();
    // The write must end first. With it still running, the next Flush would only be left pending
    // and the count would stay at 1 even with the batch closed.
    store.CompleteAll();
    validation.Flush();
    EXPECT_EQ(store.writes(), 2) << "one EndBatch ended the batch";
}

TEST_F(SaveRequestsTest, AForcedSaveInsideABatchWritesAtOnceAndLeavesTheBatchOpen) {
    validation.StartBatch();
    world.Give(coins, 2);
    validation.ForceFlush();
    ASSERT_EQ(store.writes(), 1);
    EXPECT_EQ(SavedCoins(0), 2);
    EXPECT_TRUE(validation.isBatching);
    // A forced request while the forced write runs makes one more after it.
    validation.ForceFlush();
    EXPECT_EQ(store.writes(), 1);
    store.CompleteNext();
    EXPECT_EQ(store.writes(), 2);
    // With nothing running, an ordinary request outside a batch would start a third write at once,
    // so a count still at 2 shows that the batch is what holds it back.
    store.CompleteAll();
    validation.Flush();
    EXPECT_EQ(store.writes(), 2) << "an ordinary request in the same batch writes nothing";
}

}  // namespace
