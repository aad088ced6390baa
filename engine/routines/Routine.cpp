/*
 * Records what a coroutine waits for when it yields and passes control between nested routines.
 * The yield_value overloads fill the promise's Wait, which the scheduler reads to decide when to
 * resume; a nested Routine instead runs at once in its parent's place. Both awaiters keep
 * state->current on the innermost routine, the one to resume next.
 */
#include "engine/routines/Routine.h"

#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // A nested routine has ended: its parent goes on in the same step.
        if (p.state)
            p.state->current = p.parent;
        return p.parent;
    }
    // A root routine has no parent to go on with, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child.promise();
    promise_type& pp = parent.promise();
    cp.parent = parent;
    cp.state = pp.state;
    // Frees the parent's old wait and what its condition captured; the scheduler looks at the
    // child's wait from here on.
    pp.wait = {};
    if (pp.state)
        pp.state->current = child;
    return child;
}

// The awaiter still owns the ended child here, so its exception can be read. Thrown again inside
// the parent, it climbs level by level to the root unless caught.
void Routine::NestedAwaiter::await_resume() {
    if (child && child.promise().exception)
        std::rethrow_exception(child.promise().exception);
}

void Routine::promise_type::Begin(detail::WaitKind kind) {
    // A fresh Wait leaves nothing of the previous one, such as an old condition.
    wait = {};
    wait.kind = kind;
    wait.frame = Time::frameCount();
}

std::suspend_always Routine::promise_type::yield_value(std::nullptr_t) {
    Begin(detail::WaitKind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(NextFrame) {
    Begin(detail::WaitKind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForEndOfFrame) {
    Begin(detail::WaitKind::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForFixedUpdate) {
    Begin(detail::WaitKind::FixedStep);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForSeconds w) {
    Begin(detail::WaitKind::ScaledTime);
    wait.until = Time::time() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitForSecondsRealtime w) {
    Begin(detail::WaitKind::RealTime);
    wait.until = Time::realtimeSinceStartup() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::yield_value(WaitUntil w) {
    auto condition = std::move(w.condition);
    // An empty condition ends the wait instead of being called.
    return WaitOn([condition] { return condition && !condition(); });
}

std::suspend_always Routine::promise_type::yield_value(WaitWhile w) {
    auto condition = std::move(w.condition);
    return WaitOn([condition] { return condition && condition(); });
}

std::suspend_always Routine::promise_type::yield_value(const CustomYield& w) {
    Begin(detail::WaitKind::Custom);
    // Only the address is kept: the yielded object must live until the routine resumes.
    wait.custom = &w;
    return {};
}

std::suspend_always Routine::promise_type::yield_value(std::shared_ptr<const CustomYield> w) {
    Begin(detail::WaitKind::Custom);
    wait.custom = w.get();
    wait.ownedCustom = std::move(w);
    return {};
}

std::suspend_always Routine::promise_type::yield_value(const RoutineHandle& other) {
    Begin(detail::WaitKind::OtherRoutine);
    // Held weakly, so waiting does not keep the other routine's state alive.
    wait.other = other.state();
    return {};
}

Routine::NestedAwaiter Routine::promise_type::yield_value(Routine&& nested) {
    return NestedAwaiter(nested.Release());
}

std::suspend_always Routine::promise_type::WaitOn(std::function<bool()> keepWaiting) {
    Begin(detail::WaitKind::Condition);
    wait.keepWaiting = std::move(keepWaiting);
    return {};
}

bool RoutineHandle::IsRunning() const {
    const auto s = state_.lock();
    return s && !s->finished;
}

}  // namespace engine
