/*
 * Owns the started coroutines and resumes each when its wait is over. Start adds a shared
 * RoutineState to states_ and runs the first step; the step methods walk that list by index, ask
 * Ready and call Resume, which goes to Finish once the root is done or was stopped. Finish marks
 * the entry but leaves it in the list, and Compact erases marked entries after the outermost walk,
 * so indexes stay valid while routines start or stop others.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace detail {

// Destroying the root also destroys a nested routine it waits on, through the awaiter held in its
// frame.
RoutineState::~RoutineState() {
    if (root)
        root.destroy();
}

}  // namespace detail

namespace {

std::string ContextOf(const Component* owner) {
    if (!owner || !owner->IsAlive())
        return "Routine";
    const GameObject* go = owner->gameObject();
    return go ? go->name() : std::string("Routine");
}

}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineScheduler& RoutineScheduler::Current() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    if (!routine)
        return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->root = routine.Release();
    state->current = state->root;
    state->owner = owner;
    state->hasOwner = owner != nullptr;
    // A plain pointer is enough, as the state owns the frame the promise lives in.
    state->root.promise().state = state.get();
    // Listed before the first step runs, so that step can already stop this routine through its
    // owner.
    states_.push_back(state);
    RoutineHandle handle(state);
    Resume(*state);
    return handle;
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    // Keeps Finish from destroying a frame that is still executing.
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.root.done()) {
        // A nested routine's uncaught exception has reached the root by now. It is logged before
        // Finish, which clears the owner that ContextOf reads.
        if (auto error = state.root.promise().exception) {
            RunLoggingExceptions([&error] { std::rethrow_exception(error); },
                                 [&state] { return ContextOf(state.owner); },
                                 "unknown exception in a routine");
        }
        Finish(state);
    } else if (state.finished) {
        // Stopped during its own step: free the frame now that it is suspended.
        Finish(state);
    }
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    state.finished = true;
    state.owner = nullptr;
    needsCompaction_ = true;
    if (!state.running && state.root) {
        // Emptied before destroy(), so a destructor in the frame that calls back in finds nothing
        // left to free.
        auto root = std::exchange(state.root, {});
        state.current = {};
        root.destroy();
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.state().lock()) {
        if (!state->finished)
            Finish(*state);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner)
        return;
    // Indexing: a frame freed here may start or stop other routines from its destructors.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        detail::RoutineState& s = *states_[i];
        if (!s.finished && s.owner == owner)
            Finish(s);
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        detail::RoutineState& s = *states_[i];
        if (!s.finished)
            Finish(s);
    }
    // Inside a step pass the list must keep its indexes; the pass compacts when it ends.
    if (stepping_ == 0)
        Compact();
}

const Component* RoutineScheduler::OwnerOf(const RoutineHandle& handle) const {
    const auto state = handle.state().lock();
    return state && !state->finished ? state->owner : nullptr;
}

bool RoutineScheduler::Ready(detail::RoutineState& state, Pass pass) {
    // The innermost nested routine's wait decides for the whole chain.
    const detail::Wait& w = state.current.promise().wait;
    if (pass == Pass::EndOfFrame)
        return w.kind == detail::WaitKind::EndOfFrame;
    if (pass == Pass::FixedStep)
        return w.kind == detail::WaitKind::FixedStep;
    if (w.kind == detail::WaitKind::EndOfFrame || w.kind == detail::WaitKind::FixedStep)
        return false;
    // Every wait lasts at least until the next frame.
    if (Time::frameCount() <= w.frame)
        return false;
    // Reached no earlier than the frame after the wait began: zero seconds yielded in frame 5 ends
    // in frame 6.
    switch (w.kind) {
        case detail::WaitKind::None:
        case detail::WaitKind::Frame:
            return true;
        case detail::WaitKind::ScaledTime:
            return Time::time() >= w.until;
        case detail::WaitKind::RealTime:
            return Time::realtimeSinceStartup() >= w.until;
        case detail::WaitKind::Condition:
            return !w.keepWaiting || !w.keepWaiting();
        case detail::WaitKind::Custom:
            return !w.custom || !w.custom->keepWaiting();
        case detail::WaitKind::OtherRoutine: {
            const auto other = w.other.lock();
            // A routine whose state is gone counts as finished.
            return !other || other->finished;
        }
        case detail::WaitKind::EndOfFrame:
        case detail::WaitKind::FixedStep:
            return false;
    }
    return true;
}

void RoutineScheduler::Step() {
    ++stepping_;
    // Routines started during this pass have run their first step already; they wait for the next frame.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives growth of states_, because the vector holds pointers to the
        // states.
        detail::RoutineState& s = *states_[i];
        // A running routine can be met here when its own step triggers a pass.
        if (s.finished || s.running)
            continue;
        bool ready;
        // A std::exception from a wait condition ends that routine alone; the pass goes on.
        try {
            ready = Ready(s, Pass::Frame);
        } catch (const std::exception& e) {
            Log::Exception(e.what(), ContextOf(s.owner));
            Finish(s);
            continue;
        }
        if (ready)
            Resume(s);
    }
    --stepping_;
    if (stepping_ == 0)
        Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    ResumeReady(Pass::EndOfFrame);
}

void RoutineScheduler::StepFixedUpdate() {
    ResumeReady(Pass::FixedStep);
}

void RoutineScheduler::ResumeReady(Pass pass) {
    ++stepping_;
    // Each waiting routine resumes at most once per pass: one that waits
    // again for a fixed step from inside one waits for the next.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState& s = *states_[i];
        // Ready only compares kinds in these passes and calls no condition, so no user code can
        // throw from it.
        if (!s.finished && !s.running && Ready(s, pass))
            Resume(s);
    }
    --stepping_;
    // Passes can nest; just the outermost one erases.
    if (stepping_ == 0)
        Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompaction_)
        return;
    needsCompaction_ = false;
    std::erase_if(states_, [](const std::shared_ptr<detail::RoutineState>& s) { return s->finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(),
                      [](const std::shared_ptr<detail::RoutineState>& s) { return !s->finished; }));
}

}  // namespace engine
