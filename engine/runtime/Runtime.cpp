/*
 * Drives the application frame by frame and takes it down in a fixed order. Step advances the
 * shared time state, then runs phase callbacks, the main-thread queue, components and routines,
 * and ends with destroys and scene loads. Run repeats Step and paces it with the clock. Callbacks
 * live in one list per phase, and changes made while a phase is running are held back until it
 * ends. The constructor connects the time state to the owned clock, and the destructor disconnects
 * it after Shutdown.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>

#include "engine/io/FileWorker.h"
#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/TimeState.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

Runtime* current = nullptr;
// Relies on EndOfFrame being the last enumerator: its value 6 gives 7 phases, which sizes the
// vector indexed by phase.
constexpr int kPhaseCount = static_cast<int>(FramePhase::EndOfFrame) + 1;
// Fixed steps per frame are capped so a long hitch cannot spiral.
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

Runtime::Runtime() : Runtime(std::make_unique<RealClock>()) {}

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), phases_(kPhaseCount) {
    // Thrown before any shared state changes, and the destructor doesn't run for a failed
    // construction, so the existing runtime stays current.
    if (current)
        throw std::logic_error("Only one Runtime may exist at a time.");
    if (!clock_)
        clock_ = std::make_unique<RealClock>();
    // Null on any other clock, which is how later code tells exact manual time from real time.
    manual_ = dynamic_cast<ManualClock*>(clock_.get());
    current = this;
    auto& t = Time::state();
    t.Reset();
    t.clock = clock_.get();
    // Both readings start at the present, so the first frame measures the time since construction
    // and not since the clock's own zero.
    t.startReading = clock_->Now();
    t.lastReading = t.startReading;
    MainThreadQueue::SetMainThread(std::this_thread::get_id());
}

std::unique_ptr<Runtime> Runtime::WithManualClock() {
    return std::make_unique<Runtime>(std::make_unique<ManualClock>());
}

Runtime::~Runtime() {
    Shutdown();
    // Actions left after the shutdown rounds are dropped, or the next runtime in this process
    // would run them.
    MainThreadQueue::Clear();
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    // Clears the raw clock pointer in the time state before the clock itself is destroyed with the
    // members.
    Time::state().Reset();
    current = nullptr;
}

Runtime* Runtime::Current() {
    return current;
}

void Runtime::Shutdown() {
    if (shutDown_)
        return;
    // Set before anything is called, so a quit handler that calls Shutdown again returns at once.
    shutDown_ = true;
    SceneLoop::BroadcastQuit();
    try {
        quitting();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "Runtime");
    }
    FinishFileWork();
    SceneManager::Reset();
    RoutineScheduler::Current().StopEverything();
    SceneLoop::Reset();
}

void Runtime::FinishFileWork() {
    // A save written when the quit began (or still in flight) ends on disk, and the code
    // waiting for it runs, while the scenes it belongs to are still there. Each round may
    // start one more write (a save asked for meanwhile), so the rounds are few but bounded.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        FileWorker::WaitIdle();
        // An empty drain after the worker went idle means nothing is left. A save whose handler
        // starts a second save takes three rounds: 1 action, 1 action, then 0.
        if (MainThreadQueue::Drain() == 0)
            return;
    }
}

void Runtime::SetPaused(bool paused) {
    if (paused_ == paused)
        return;
    // Stored before the broadcast, so handlers that ask isPaused see the new value.
    paused_ = paused;
    SceneLoop::BroadcastPause(paused);
    try {
        pauseChanged(paused);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "Runtime");
    }
}

void Runtime::SetFocused(bool focused) {
    if (focused_ == focused)
        return;
    focused_ = focused;
    try {
        focusChanged(focused);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "Runtime");
    }
}

Runtime::CallbackId Runtime::AddFrameCallback(FramePhase phase, std::function<void()> callback, int order) {
    Phase& p = phases_[static_cast<std::size_t>(phase)];
    // Ids start at 1 and are not reused, so 0 can stand for no callback.
    const CallbackId id = ++nextId_;
    p.added.push_back({id, order, std::move(callback)});
    // Adding to a phase that isn't running takes effect at once, so a callback added for a later
    // phase still runs in this frame.
    if (p.iterating == 0)
        Merge(p);
    return id;
}

bool Runtime::RemoveFrameCallback(CallbackId id) {
    for (Phase& p : phases_) {
        for (Callback& c : p.callbacks)
            if (c.id == id && !c.removed) {
                // Only marked here, because erasing during a run would shift the entries under
                // RunPhase's index and could destroy the function being executed.
                c.removed = true;
                p.dirty = true;
                if (p.iterating == 0)
                    Merge(p);
                return true;
            }
        // Still waiting to be merged, so it can be erased directly and never runs.
        for (auto it = p.added.begin(); it != p.added.end(); ++it)
            if (it->id == id) {
                p.added.erase(it);
                return true;
            }
    }
    return false;
}

void Runtime::Merge(Phase& p) {
    if (p.dirty) {
        std::erase_if(p.callbacks, [](const Callback& c) { return c.removed; });
        p.dirty = false;
    }
    if (p.added.empty())
        return;
    for (auto& c : p.added) {
        const auto at =
            std::upper_bound(p.callbacks.begin(), p.callbacks.end(), c.order,
                             [](int order, const Callback& other) { return order < other.order; });
        p.callbacks.insert(at, std::move(c));
    }
    p.added.clear();
}

void Runtime::RunPhase(FramePhase phase) {
    Phase& p = phases_[static_cast<std::size_t>(phase)];
    if (p.callbacks.empty())
        return;
    ++p.iterating;
    for (std::size_t i = 0; i < p.callbacks.size(); ++i) {
        if (p.callbacks[i].removed)
            continue;
        RunLoggingExceptions(p.callbacks[i].run, "Runtime", "unknown exception in a frame callback");
    }
    // Merging waits for the outermost run to end, so the vector stays unchanged while it is
    // iterated.
    if (--p.iterating == 0)
        Merge(p);
}

void Runtime::AdvanceTime() {
    auto& t = Time::state();
    const double now = clock_->Now();
    // A clock that reads earlier than last time gives a delta of 0, so time never runs backwards.
    const double raw = std::max(0.0, now - t.lastReading);
    t.lastReading = now;
    // A test on the manual clock decides time exactly; only real time is capped.
    const double capped = manual_ ? raw : std::min(raw, static_cast<double>(t.maximumDeltaTime));
    t.unscaledDeltaTime = static_cast<float>(capped);
    t.deltaTime = static_cast<float>(capped * t.timeScale);
    t.unscaledTime += capped;
    t.time += t.deltaTime;
    ++t.frameCount;
}

void Runtime::Step() {
    if (inFrame_) {
        Log::Error("Runtime::Step was called from inside a frame.", "Runtime");
        return;
    }
    if (shutDown_)
        return;
    inFrame_ = true;
    SceneLoop::SetInFrame(true);
    AdvanceTime();

    RunPhase(FramePhase::Input);
    MainThreadQueue::Drain();

    auto& t = Time::state();
    // Uses scaled time, so a time scale of 0 stops fixed steps too. With a 0.02 step, a 0.05 frame
    // runs two steps and leaves about 0.01 for later frames.
    t.fixedAccumulator += t.deltaTime;
    int fixedSteps = 0;
    while (t.fixedAccumulator >= t.fixedDeltaTime && fixedSteps < kMaxFixedStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++fixedSteps;
        RunPhase(FramePhase::FixedUpdate);
        SceneLoop::RunFixedUpdates();
        RoutineScheduler::Current().StepFixedUpdate();
    }
    // Throws away the whole steps still owed and keeps the fraction, so the backlog doesn't reach
    // the next frame.
    if (fixedSteps == kMaxFixedStepsPerFrame)
        t.fixedAccumulator = std::fmod(t.fixedAccumulator, t.fixedDeltaTime);

    RunPhase(FramePhase::BeforeUpdate);
    SceneLoop::RunStarts();
    SceneLoop::RunUpdates();
    RoutineScheduler::Current().Step();
    RunPhase(FramePhase::AfterUpdate);
    SceneLoop::RunLateUpdates();
    RunPhase(FramePhase::AfterLateUpdate);
    RunPhase(FramePhase::Render);
    RoutineScheduler::Current().StepEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);

    SceneLoop::ProcessDestroyQueue();
    SceneManager::ProcessPendingLoads();
    // A second pass handles destroys queued while the pending loads were processed, which would
    // otherwise wait a frame.
    SceneLoop::ProcessDestroyQueue();

    SceneLoop::SetInFrame(false);
    inFrame_ = false;
}

void Runtime::Step(double seconds) {
    if (manual_)
        manual_->Advance(seconds);
    else
        Log::Warning("Runtime::Step(seconds) needs a manual clock; stepping on real time.", "Runtime");
    Step();
}

void Runtime::StepFrames(int frames, double secondsPerFrame) {
    for (int i = 0; i < frames && !shutDown_; ++i) Step(secondsPerFrame);
}

int Runtime::Run(int maxFrames) {
    int frames = 0;
    while (!quitRequested_ && !shutDown_ && (maxFrames < 0 || frames < maxFrames)) {
        // Taken before the step, so the frame's own work counts towards its interval: at 20 fps
        // the wait ends 0.05 s after the start, not after the work.
        const double frameStart = clock_->Now();
        Step();
        ++frames;
        const int fps = Time::targetFrameRate();
        if (fps > 0 && !quitRequested_)
            clock_->WaitUntil(frameStart + 1.0 / fps);
    }
    return frames;
}

}  // namespace engine
