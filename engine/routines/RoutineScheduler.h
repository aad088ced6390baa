#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

namespace detail {
struct RoutineState {
    Routine::Handle root;
    Routine::Handle current;
    const Component* owner = nullptr;
    bool hasOwner = false;
    bool running = false;
    bool finished = false;
    ~RoutineState();
};
}  // namespace detail

// Steps every running routine once per frame. The runtime owns the one
// instance (RoutineScheduler::Current()); components start theirs through
// Component::StartRoutine, so they die with their owner.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();

    // Runs the first step now. The owner, if any, stops the routine with StopAll.
    RoutineHandle Start(Routine routine, const Component* owner = nullptr);
    // Ends the routine; its frame is freed at once, or after the step if it is running.
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    void StopEverything();

    // The owner of a running routine (null when it had none or has ended).
    const Component* OwnerOf(const RoutineHandle& handle) const;

    // Resumes every routine whose wait is over (after the frame's updates).
    void Step();
    // Resumes the routines waiting for the end of the frame.
    void StepEndOfFrame();
    // Resumes the routines waiting for a fixed step (once per fixed step).
    void StepFixedUpdate();

    std::size_t RunningCount() const;

  private:
    void Resume(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    enum class Pass { Frame, EndOfFrame, FixedStep };
    bool Ready(detail::RoutineState& state, Pass pass);
    void ResumeReady(Pass pass);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> states_;
    bool needsCompaction_ = false;
    int stepping_ = 0;
};

}  // namespace engine
