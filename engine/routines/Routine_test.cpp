/*
 * Drives routines frame by frame on a manual clock and compares the journal they write with the
 * expected entries. Entries carry the frame number, so a resume one frame early or late fails the
 * test. The fixture builds a new runtime and a host object; tests start routines, step the runtime
 * and read the journal with Take.
 */
#include "engine/routines/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

struct Host : Component {};

class RoutineTest : public ::testing::Test {
  public:
    Journal journal;
    // Members are built in this order, so the runtime exists before the host object is created.
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
    Host* host = GameObject::Create("host")->AddComponent<Host>();

    void Note(const std::string& s) { journal.push_back(s + "@" + std::to_string(Time::frameCount())); }
    // Hands over the entries and leaves the journal empty, so a check sees only what came since
    // the last.
    Journal Take() { return std::exchange(journal, {}); }
};

// Yields n times, so when started in frame 0 it writes its end in frame n.
Routine Steps(RoutineTest* t, int n) {
    for (int i = 0; i < n; ++i) {
        t->journal.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_yield nullptr;
    }
    t->journal.push_back("end@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    RoutineHandle h = host->StartRoutine(Steps(this, 2));
    EXPECT_EQ(Take(), (Journal{"step0@0"}));
    EXPECT_TRUE(h.IsRunning());
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"step1@1"}));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"end@2"}));
    EXPECT_FALSE(h.IsRunning());
}

// Each row: a routine that waits once, the frame time, and the frame at which it resumes.
TEST_F(RoutineTest, WaitsOnTheManualClock) {
    bool flag = false;
    struct Custom : CustomYield {
        bool* flag;
        explicit Custom(bool* f) : flag(f) {}
        bool keepWaiting() const override { return !*flag; }
    };
    struct Row {
        const char* what;
        std::function<Routine()> make;
        float timeScale;
        int flagAtFrame;  // frame at which `flag` becomes true, or -1
        int wantFrame;
    };
    // A coroutine lambda reads its captures from the closure, not from its frame. The
    // std::function in the row keeps the closure alive while the routine waits.
    auto waitThen = [this](auto wait) -> std::function<Routine()> {
        return [this, wait]() -> Routine {
            co_yield wait;
            Note("resumed");
        };
    };
    // At half speed a 0.25 s frame adds 0.125 s of scaled time, so 1 s takes 8 frames; real time
    // ignores the scale and takes 4.
    Row rows[] = {
        {"next frame", waitThen(NextFrame{}), 1, -1, 1},
        {"1 s scaled at 0.25 s per frame", waitThen(WaitForSeconds(1)), 1, -1, 4},
        {"1 s scaled at half speed", waitThen(WaitForSeconds(1)), 0.5f, -1, 8},
        {"1 s real at half speed", waitThen(WaitForSecondsRealtime(1)), 0.5f, -1, 4},
        {"zero seconds still waits a frame", waitThen(WaitForSeconds(0)), 1, -1, 1},
        {"until flag", waitThen(WaitUntil([&flag] { return flag; })), 1, 3, 3},
        {"while not flag", waitThen(WaitWhile([&flag] { return !flag; })), 1, 2, 2},
        {"custom yield",
         [&, this]() -> Routine {
             // Lives in the coroutine frame, so the pointer kept by the wait stays valid across
             // the suspension.
             Custom c(&flag);
             co_yield c;
             Note("resumed");
         },
         1, 5, 5},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The old runtime is destroyed first; a plain assignment would create the new one while
        // the old one still exists.
        auto rt = std::move(runtime);
        rt.reset();
        runtime = Runtime::WithManualClock();
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(row.timeScale);
        flag = false;
        Take();
        host->StartRoutine(row.make());
        // Stops at the first entry, or after 10 frames if the routine does not resume.
        for (int f = 1; f <= 10 && journal.empty(); ++f) {
            // Set before the step, so the condition is already true when that frame checks it.
            if (f == row.flagAtFrame)
                flag = true;
            runtime->Step(0.25);
        }
        EXPECT_EQ(Take(), (Journal{"resumed@" + std::to_string(row.wantFrame)}));
    }
}

Routine Inner(RoutineTest* t) {
    t->Note("inner0");
    co_yield nullptr;
    t->Note("inner1");
}

Routine Outer(RoutineTest* t) {
    t->Note("outer0");
    // Inner starts at once in the same step, and when it ends Outer goes on without waiting a
    // frame.
    co_yield Inner(t);
    t->Note("outer1");
    co_yield nullptr;
    t->Note("outer2");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndAndParentGoesOnInTheSameStep) {
    host->StartRoutine(Outer(this));
    EXPECT_EQ(Take(), (Journal{"outer0@0", "inner0@0"}));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"inner1@1", "outer1@1"}));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"outer2@2"}));
}

TEST_F(RoutineTest, WaitingForAStartedRoutine) {
    RoutineHandle first = host->StartRoutine(Steps(this, 2));
    // Passed as parameters, which are copied into the coroutine frame; captures would die with the
    // temporary lambda.
    host->StartRoutine([](RoutineTest* t, RoutineHandle h) -> Routine {
        co_yield h;
        t->Note("after");
    }(this, first));
    runtime->StepFrames(4, 0.1);
    // The waiting routine was started second, so in frame 2 it is checked after the first has
    // ended and resumes in that frame.
    EXPECT_EQ(Take(), (Journal{"step0@0", "step1@1", "end@2", "after@2"}));
}

TEST_F(RoutineTest, StopAndOwnerLifetimeTable) {
    // Each row acts on a routine with plenty of steps left, so only the act can end it within the
    // one frame.
    struct Row {
        const char* what;
        std::function<void(Host*, RoutineHandle&)> act;
        bool wantRunning;
    } rows[] = {
        {"stop by handle", [](Host* h, RoutineHandle& r) { h->StopRoutine(r); }, false},
        {"stop all", [](Host* h, RoutineHandle&) { h->StopAllRoutines(); }, false},
        {"foreign handle is ignored",
         [](Host* h, RoutineHandle& r) { h->gameObject()->AddComponent<Host>()->StopRoutine(r); }, true},
        {"disabling the component keeps it", [](Host* h, RoutineHandle&) { h->SetEnabled(false); }, true},
        {"deactivating the object ends it",
         [](Host* h, RoutineHandle&) { h->gameObject()->SetActive(false); }, false},
        {"destroying the component ends it", [](Host* h, RoutineHandle&) { DestroyImmediate(h); }, false},
        {"deferred destroy ends it at frame end", [](Host* h, RoutineHandle&) { Destroy(h->gameObject()); },
         false},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        Host* h = GameObject::Create("h")->AddComponent<Host>();
        RoutineHandle r = h->StartRoutine(Steps(this, 100));
        row.act(h, r);
        // One frame lets the deferred destroy take effect.
        runtime->Step(0.1);
        EXPECT_EQ(r.IsRunning(), row.wantRunning);
        // Survivors are stopped so they do not run on through the later rows.
        if (r.IsRunning())
            RoutineScheduler::Current().Stop(r);
    }
    Take();
}

TEST_F(RoutineTest, RoutineStoppingItselfMidStep) {
    RoutineHandle self;
    self = host->StartRoutine([](RoutineTest* t, Host* h, RoutineHandle* me) -> Routine {
        // The first step runs inside StartRoutine, before self is assigned; after this yield *me
        // is the real handle.
        co_yield nullptr;
        h->StopRoutine(*me);
        t->Note("still finishes this step");
        // Stopping does not interrupt the running step; the frame is freed at this suspension.
        co_yield nullptr;
        t->Note("never");
    }(this, host, &self));
    runtime->StepFrames(3, 0.1);
    EXPECT_EQ(Take(), (Journal{"still finishes this step@1"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, ThrowingStepEndsOnlyThatRoutineWithALogEntry) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    RoutineHandle bad = host->StartRoutine([]() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("step failed");
    }());
    RoutineHandle nested = host->StartRoutine([](RoutineTest* t) -> Routine {
        // The inner exception comes out of this co_yield and ends the outer routine too, so
        // "never" is not written.
        co_yield []() -> Routine {
            co_yield nullptr;
            throw std::runtime_error("inner failed");
        }();
        t->Note("never");
    }(this));
    RoutineHandle good = host->StartRoutine(Steps(this, 3));
    runtime->StepFrames(2, 0.1);
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_FALSE(nested.IsRunning());
    // Three yields need three frames to end, and two have passed.
    EXPECT_TRUE(good.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "step failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "inner failed"));
    EXPECT_EQ(Take(), (Journal{"step0@0", "step1@1", "step2@2"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(Steps(this, 1));
    Log::SetConsoleEnabled(true);
    // The failed start gives an empty handle and runs no step.
    EXPECT_FALSE(h);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, WaitsForAnAsyncSceneLoad) {
    SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("NextRoot"); });
    Host* keeper = GameObject::Create("keeper")->AddComponent<Host>();
    // Loading the scene must not take the owner away, or the routine would end with it.
    DontDestroyOnLoad(keeper->gameObject());
    keeper->StartRoutine([](RoutineTest* t) -> Routine {
        auto op = SceneManager::LoadSceneAsync("Next");
        co_yield op;
        t->Note("loaded " + SceneManager::GetActiveScene()->name());
    }(this));
    runtime->StepFrames(3, 0.1);
    SceneManager::UnregisterScene("Next");
    EXPECT_EQ(Take(), (Journal{"loaded Next@3"}))
        << "done at the end of frame 2, seen by the routine in frame 3";
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheSameFrame) {
    host->StartRoutine([](RoutineTest* t) -> Routine {
        co_yield WaitForEndOfFrame{};
        t->Note("end of frame");
        // Yielded at the end of frame 1, so it ends in frame 2.
        co_yield nullptr;
        t->Note("next");
    }(this));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"end of frame@1"}));
    runtime->Step(0.1);
    EXPECT_EQ(Take(), (Journal{"next@2"}));
}

}  // namespace
}  // namespace engine
