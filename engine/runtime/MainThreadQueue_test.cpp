/*
 * Exercises the main-thread queue through its public calls: posting order, a throwing action,
 * posting during a drain, and posts from several threads. The queue is shared by the whole
 * process, so the fixture empties it around each test. Nothing runs until a test calls Drain,
 * which lets the tests compare the state before and after it.
 */
#include "engine/runtime/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

class MainThreadQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MainThreadQueue::Clear();
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // Drops leftover actions, whose captured references would point at locals of a finished
        // test.
        MainThreadQueue::Clear();
        Log::SetConsoleEnabled(true);
    }
};

TEST_F(MainThreadQueueTest, RunsActionsInPostingOrderOnDrain) {
    std::vector<int> order;
    // The index is captured by value, so each action keeps its own number after the loop has moved
    // on.
    for (int i = 0; i < 3; ++i) MainThreadQueue::Post([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(MainThreadQueue::Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(MainThreadQueue::Drain(), 0u);
}

TEST_F(MainThreadQueueTest, ThrowingActionIsLoggedAndTheRestStillRun) {
    LogCapture log;
    std::vector<int> order;
    MainThreadQueue::Post([&] { order.push_back(1); });
    MainThreadQueue::Post([] { throw std::runtime_error("disk on fire"); });
    MainThreadQueue::Post([&] { order.push_back(3); });
    MainThreadQueue::Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "disk on fire"));
}

TEST_F(MainThreadQueueTest, ActionPostedWhileDrainingWaitsForTheNextDrain) {
    int runs = 0;
    MainThreadQueue::Post([&] {
        ++runs;
        // Lands in the pending list while the outer action's batch is running, so the first Drain
        // counts 1 and the second runs this one.
        MainThreadQueue::Post([&] { ++runs; });
    });
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, PostsFromWorkerThreadsRunOnTheDrainingThread) {
    const auto mainId = std::this_thread::get_id();
    int total = 0;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                MainThreadQueue::Post([&] {
                    // A plain int is enough, because the increments all happen on the thread that
                    // drains, not on the workers.
                    ++total;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                });
        });
    // Joining first guarantees that all 4 * 250 = 1000 posts are queued before the single Drain.
    for (auto& t : workers) t.join();
    MainThreadQueue::Drain();
    EXPECT_EQ(total, 1000);
    EXPECT_TRUE(allOnMain);
}

}  // namespace
}  // namespace engine
