/*
 * Runs whole frames on a manual clock, so that times, fixed-step counts and call order can be
 * compared exactly. The fixture owns a runtime and a journal that recorder components and
 * callbacks write to. Tests step the runtime themselves or let Run do it, then compare the
 * journal, counters or time values. Others cover the single-instance rule, the events and the
 * order of work at shutdown.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/FileWorker.h"
#include "engine/log/Log.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/testing/Recorder.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class RuntimeTest : public ::testing::Test {
  protected:
    // Declared before the runtime and so destroyed after it: recorders still write here while the
    // runtime's destructor destroys their objects.
    Journal journal;
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(RuntimeTest, TimeAdvancesExactlyOnTheManualClock) {
    struct Row {
        double step;
        float scale;
        int frame;
        double time;
        double unscaled;
        float delta;
    } rows[] = {
        {0.5, 1, 1, 0.5, 0.5, 0.5f},
        {0.25, 2, 2, 1.0, 0.75, 0.5f},
        {1.0, 0, 3, 1.0, 1.75, 0.0f},
        {0.0, 1, 4, 1.0, 1.75, 0.0f},
    };
    EXPECT_EQ(Time::frameCount(), 0);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.frame);
        Time::SetTimeScale(r.scale);
        runtime->Step(r.step);
        EXPECT_EQ(Time::frameCount(), r.frame);
        EXPECT_DOUBLE_EQ(Time::time(), r.time);
        EXPECT_DOUBLE_EQ(Time::unscaledTime(), r.unscaled);
        EXPECT_FLOAT_EQ(Time::deltaTime(), r.delta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(r.step));
        // The manual clock stands still between steps, so the live reading equals the unscaled
        // time of the frame.
        EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), r.unscaled);
    }
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(RuntimeTest, PhasesRunInFrameOrderAroundComponents) {
    auto note = [this](const char* s) { return [this, s] { journal.push_back(s); }; };
    // Registered in reverse, so the expected order can only come from the phases, not from the
    // order of adding.
    runtime->AddFrameCallback(FramePhase::EndOfFrame, note("end"));
    runtime->AddFrameCallback(FramePhase::Render, note("render"));
    runtime->AddFrameCallback(FramePhase::AfterLateUpdate, note("layout"));
    runtime->AddFrameCallback(FramePhase::AfterUpdate, note("tweens"));
    runtime->AddFrameCallback(FramePhase::BeforeUpdate, note("before"));
    runtime->AddFrameCallback(FramePhase::Input, note("input"));
    // Added after "input", but its lower order of -1 puts it in front.
    runtime->AddFrameCallback(FramePhase::Input, note("input first"), -1);
    GameObject::Create("c")->AddComponent<testing::Recorder>(&journal);
    MainThreadQueue::Post(note("queue"));
    // Discards what was recorded while the object was created, leaving only this frame's entries.
    Take();
    runtime->Step(0.1);
    const Journal want{"input first", "input",        "queue",  "before", "c.Start", "c.Update",
                       "tweens",      "c.LateUpdate", "layout", "render", "end"};
    EXPECT_EQ(Take(), want);
}

TEST_F(RuntimeTest, FixedStepRunsAsOftenAsTimeAllows) {
    Time::SetFixedDeltaTime(0.02f);
    int fixed = 0;
    runtime->AddFrameCallback(FramePhase::FixedUpdate, [&] { ++fixed; });
    runtime->Step(0.05);
    EXPECT_EQ(fixed, 2);
    // About 0.01 was left over, and 0.0101 more makes 0.0201, just enough for one step of 0.02.
    runtime->Step(0.0101);
    EXPECT_EQ(fixed, 3) << "the remainder carries over";
    runtime->Step(10);
    // 10 s would allow hundreds of steps, but one frame runs at most 8, and 3 + 8 = 11.
    EXPECT_EQ(fixed, 11) << "capped per frame";
}

TEST_F(RuntimeTest, CallbacksCanBeAddedAndRemovedWhileRunningAndThrowingOnesAreLogged) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Runtime::CallbackId second = 0;
    int firstRuns = 0, secondRuns = 0, lateRuns = 0;
    runtime->AddFrameCallback(FramePhase::AfterUpdate, [&] {
        ++firstRuns;
        // Captured by reference, since the id is only known after this callback is added. In the
        // first frame it removes the second callback before its turn, so that one never runs.
        runtime->RemoveFrameCallback(second);
        if (firstRuns == 1)
            runtime->AddFrameCallback(FramePhase::AfterUpdate, [&] { ++lateRuns; });
        // Thrown last, so the removal and the addition have already happened; the callback stays
        // registered and runs again in the next frame.
        throw std::runtime_error("callback failed");
    });
    second = runtime->AddFrameCallback(FramePhase::AfterUpdate, [&] { ++secondRuns; });
    runtime->Step(0.1);
    runtime->Step(0.1);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(firstRuns, 2);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(lateRuns, 1) << "added during a run, it starts with the next frame";
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "callback failed"));
}

TEST_F(RuntimeTest, RunStopsAfterQuitOrFrameLimitAndPacesToTheTargetRate) {
    Time::SetTargetFrameRate(20);
    EXPECT_EQ(runtime->Run(5), 5);
    // Each of the 5 frames waits until 1/20 s after its start, and 5 * 0.05 = 0.25.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.25, 1e-9);
    int frames = 0;
    runtime->AddFrameCallback(FramePhase::EndOfFrame, [&] {
        if (++frames == 3)
            runtime->Quit();
    });
    // Quit comes at the end of the third frame, which still completes and is counted.
    EXPECT_EQ(runtime->Run(), 3);
    EXPECT_TRUE(runtime->quitRequested());
}

TEST_F(RuntimeTest, OnlyOneRuntimeAtATime) {
    EXPECT_EQ(Runtime::Current(), runtime.get());
    EXPECT_THROW(Runtime::WithManualClock(), std::logic_error);
    // The destructor clears the current instance, which is what allows the next one to be created.
    runtime.reset();
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_NO_THROW(runtime = Runtime::WithManualClock());
}

TEST_F(RuntimeTest, PauseFocusAndLowMemoryEvents) {
    Journal events;
    runtime->pauseChanged.Add([&](bool p) { events.push_back(p ? "paused" : "resumed"); });
    runtime->focusChanged.Add([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    runtime->lowMemory.Add([&] { events.push_back("low memory"); });
    runtime->quitting.Add([&] { events.push_back("quitting"); });
    runtime->SetPaused(true);
    // The runtime starts out focused, so losing focus is a real change and raises the event.
    runtime->SetFocused(false);
    runtime->SetFocused(true);
    runtime->SetPaused(false);
    runtime->NotifyLowMemory();
    runtime->Shutdown();
    // The second call returns early, so "quitting" is listed once. The fixture's destructor won't
    // raise it either, after the local events list is gone.
    runtime->Shutdown();
    EXPECT_EQ(events, (Journal{"paused", "blur", "focus", "resumed", "low memory", "quitting"}));
}

// A write still on the worker when the game quits finishes, and what waits for it on the
// main thread runs (a save's continuation, and one more write it asks for), before the
// scenes are destroyed.
TEST_F(RuntimeTest, ShutdownFinishesFileWorkInFlightBeforeTheScenesGo) {
    GameObject::Create("Holder")->AddComponent<testing::Recorder>(&journal, "holder");
    Journal events;
    // Reads the recorder's OnDestroy entry as the sign that the scene has been taken down.
    const auto sceneGone = [this] {
        return std::find(journal.begin(), journal.end(), "holder.OnDestroy") != journal.end();
    };
    FileWorker::Run([&] {
        MainThreadQueue::Post([&] {
            events.push_back(sceneGone() ? "first write done, scene gone" : "first write done");
            // Started from inside a drain, so it finishes only because Shutdown waits for the
            // worker and drains again.
            FileWorker::Run([&] { MainThreadQueue::Post([&] { events.push_back("second write done"); }); });
        });
    });
    runtime->Shutdown();
    EXPECT_EQ(events, (Journal{"first write done", "second write done"}));
    EXPECT_TRUE(sceneGone());
}

}  // namespace
}  // namespace engine
