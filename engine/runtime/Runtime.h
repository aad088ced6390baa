#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/Clock.h"

namespace engine {

// Where a subsystem's per-frame callback runs within a frame. A frame is:
//   Input -> main-thread queue -> FixedUpdate (0..n times: callbacks, then
//   components' FixedUpdate, then routines waiting for a fixed step) -> BeforeUpdate ->
//   Start/Update of components -> routines -> AfterUpdate (tweens) ->
//   LateUpdate of components -> AfterLateUpdate (layout, animation) ->
//   Render -> end-of-frame routines -> EndOfFrame -> deferred destroys and scene loads.
enum class FramePhase { Input, FixedUpdate, BeforeUpdate, AfterUpdate, AfterLateUpdate, Render, EndOfFrame };

// The frame loop. One instance at a time; it owns the clock, advances Time,
// drains the main-thread queue, runs components, routines and subsystem
// callbacks, and delivers pause and quit. An exception from any callback is
// logged and the frame goes on. Destroying the runtime shuts the scene down
// (quit notifications, then every object destroyed).
class Runtime {
  public:
    using CallbackId = std::uint64_t;

    // Real-time runtime (play).
    Runtime();
    // Runtime on a given clock; a ManualClock makes frames and time exact (tests).
    explicit Runtime(std::unique_ptr<Clock> clock);
    static std::unique_ptr<Runtime> WithManualClock();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The running instance, or null.
    static Runtime* Current();

    // Runs one frame with the time the clock says has passed.
    void Step();
    // Manual clock: advances it by `seconds`, then runs one frame.
    void Step(double seconds);
    void StepFrames(int frames, double secondsPerFrame);
    // Runs frames until Quit() (or maxFrames frames when >= 0), pacing to
    // Time::targetFrameRate(). Returns the number of frames run.
    int Run(int maxFrames = -1);

    // Asks the loop to stop after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // OnApplicationQuit to every awake component, the quitting event, the file work in
    // flight finished, then every scene and object destroyed. Runs once; the destructor calls it too.
    void Shutdown();

    // Delivers OnApplicationPause(paused) to every awake component and raises pauseChanged.
    void SetPaused(bool paused);
    bool isPaused() const { return paused_; }
    void SetFocused(bool focused);
    bool isFocused() const { return focused_; }
    void NotifyLowMemory() { lowMemory(); }

    bool inFrame() const { return inFrame_; }
    ManualClock* manualClock() const { return manual_; }
    const Clock& clock() const { return *clock_; }

    // Adds a subsystem callback to a phase; lower order runs first, equal orders
    // in the order added. Safe to call from inside a callback (takes effect next phase run).
    CallbackId AddFrameCallback(FramePhase phase, std::function<void()> callback, int order = 0);
    bool RemoveFrameCallback(CallbackId id);

    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> lowMemory;
    Event<> quitting;

  private:
    struct Callback {
        CallbackId id;
        int order;
        std::function<void()> run;
        bool removed = false;
    };
    struct Phase {
        std::vector<Callback> callbacks;
        std::vector<Callback> added;
        int iterating = 0;
        bool dirty = false;
    };

    void RunPhase(FramePhase phase);
    void Merge(Phase& phase);
    void FinishFileWork();
    void AdvanceTime();

    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    std::vector<Phase> phases_;
    CallbackId nextId_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace engine
