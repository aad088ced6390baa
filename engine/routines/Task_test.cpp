/*
 * Exercises task coroutines, completion sources and continuations against a runtime on a manual
 * clock. A source is completed either on the main thread, where waiting code runs inside the
 * completing call, or on a worker, where it stays queued until the runtime steps. Coroutines write
 * journal entries stamped with the frame count, so one comparison checks both order and timing.
 * Taking the journal also empties it.
 */
#include "engine/routines/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class TaskTest : public ::testing::Test {
  public:
    Journal journal;
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
    void Note(const std::string& s) { journal.push_back(s + "@" + std::to_string(Time::frameCount())); }
    Journal Take() { return std::exchange(journal, {}); }
};

Task<int> AddOne(TaskTest* t, Task<int> input) {
    t->Note("before await");
    const int v = co_await input;
    t->Note("after await");
    co_return v + 1;
}

Task<void> Chain(TaskTest* t, Task<int> input) {
    // AddOne runs up to its own await before this one suspends, so a pending input leaves two
    // coroutines waiting. Completing it resumes AddOne first, and its co_return then resumes this
    // one.
    const int v = co_await AddOne(t, input);
    t->Note("chain got " + std::to_string(v));
}

TEST_F(TaskTest, RunsSynchronouslyUntilAnUnfinishedAwaitAndGoesOnWhenCompletedOnTheMainThread) {
    TaskCompletionSource<int> source;
    Task<void> chain = Chain(this, source.task());
    EXPECT_EQ(Take(), (Journal{"before await@0"}));
    EXPECT_FALSE(chain.IsCompleted());
    // Both coroutines finish inside this call: AddOne returns 41 + 1 = 42 and Chain notes it,
    // still at frame 0.
    source.SetResult(41);
    EXPECT_EQ(Take(), (Journal{"after await@0", "chain got 42@0"}));
    EXPECT_TRUE(chain.IsCompletedSuccessfully());
}

TEST_F(TaskTest, CompletionOnAWorkerResumesOnTheMainThreadAtTheNextDrain) {
    TaskCompletionSource<int> source;
    const auto mainId = std::this_thread::get_id();
    std::thread::id resumedOn;
    // Inputs are passed as parameters because those are copied into the coroutine frame. Captures
    // would live in the lambda object, which is gone after this statement while the coroutine is
    // still suspended.
    Task<int> result = [](Task<int> input, std::thread::id* where) -> Task<int> {
        const int v = co_await input;
        *where = std::this_thread::get_id();
        co_return v * 2;
    }(source.task(), &resumedOn);
    std::thread worker([&] { source.SetResult(21); });
    worker.join();
    // The source is complete after the join, but the resumption is only queued, so the outer task
    // stays open until Step.
    EXPECT_FALSE(result.IsCompleted());
    runtime->Step(0.1);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), 42);
    EXPECT_EQ(resumedOn, mainId);
}

TEST_F(TaskTest, AlreadyFinishedTaskIsAwaitedWithoutSuspending) {
    Task<int> done = Task<int>::FromResult(1);
    Task<int> result = AddOne(this, done);
    EXPECT_EQ(Take(), (Journal{"before await@0", "after await@0"}));
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), 2);
}

TEST_F(TaskTest, ExceptionFaultsTheTaskAndSkipsLaterSteps) {
    TaskCompletionSource<int> source;
    Task<void> chain = Chain(this, source.task());
    source.SetException(std::make_exception_ptr(std::runtime_error("load failed")));
    // The await in AddOne rethrows and faults its task, then the await in Chain rethrows the same
    // error, so neither later note is written.
    EXPECT_EQ(Take(), (Journal{"before await@0"}));
    EXPECT_TRUE(chain.IsFaulted());
    try {
        chain.Result();
        FAIL() << "Result should rethrow";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "load failed");
    }
}

TEST_F(TaskTest, CompletionSourceRules) {
    TaskCompletionSource<std::string> source;
    EXPECT_THROW(source.task().Result(), std::logic_error);
    EXPECT_TRUE(source.TrySetResult("a"));
    EXPECT_FALSE(source.TrySetResult("b"));
    EXPECT_FALSE(source.TrySetCanceled());
    try {
        source.SetResult("c");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(
            e.what(),
            "An attempt was made to transition a task to a final state when it had already completed.");
    }
    // The failed attempts left the first value in place.
    EXPECT_EQ(source.task().Result(), "a");

    TaskCompletionSource<> canceled;
    canceled.SetCanceled();
    EXPECT_TRUE(canceled.task().IsCanceled());
    // Cancellation also stores an exception, which Result rethrows, but it does not count as a
    // fault.
    EXPECT_FALSE(canceled.task().IsFaulted());
    EXPECT_THROW(canceled.task().Result(), TaskCanceledException);
}

TEST_F(TaskTest, ContinueWithRunsOnTheMainThreadEvenWhenCompletedOnAWorker) {
    TaskCompletionSource<int> source;
    const auto mainId = std::this_thread::get_id();
    bool onMain = false;
    int seen = 0;
    source.task().ContinueWith([&](const Task<int>& t) {
        onMain = std::this_thread::get_id() == mainId;
        seen = t.Result();
    });
    std::thread worker([&] { source.SetResult(7); });
    worker.join();
    EXPECT_EQ(seen, 0);
    runtime->Step(0.1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(seen, 7);

    // On an already finished task it still waits for the next drain.
    int late = 0;
    // The state is already done, so the continuation is posted instead of registered.
    source.task().ContinueWith([&](const Task<int>& t) { late = t.Result(); });
    EXPECT_EQ(late, 0);
    runtime->Step(0.1);
    EXPECT_EQ(late, 7);
}

TEST_F(TaskTest, UnawaitedFaultsCanBeLogged) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    TaskCompletionSource<> failing, fine;
    failing.task().LogFaults("OnAssetManagerReady");
    fine.task().LogFaults("Other");
    failing.SetException(std::make_exception_ptr(std::runtime_error("no content")));
    fine.SetResult();
    Log::SetConsoleEnabled(true);
    // Completing on this thread ran both logging continuations at once, so no step is needed; the
    // successful task adds no entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Exception);
    EXPECT_EQ(log.Entries()[0].message, "no content");
    EXPECT_EQ(log.Entries()[0].context, "OnAssetManagerReady");
}

TEST_F(TaskTest, RoutineCanWaitForATask) {
    struct Host : Component {};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    TaskCompletionSource<int> source;
    host->StartRoutine([](TaskTest* t, Task<int> task) -> Routine {
        co_yield task;
        t->Note("task done " + std::to_string(task.Result()));
    }(this, source.task()));
    runtime->StepFrames(2, 0.1);
    EXPECT_TRUE(journal.empty());
    // This does not resume the routine by itself: it goes on during the next step, the third, so
    // "3@3" is result 3 at frame 3.
    source.SetResult(3);
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"task done 3@3"}));
}

}  // namespace
}  // namespace engine
