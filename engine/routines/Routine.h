#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/routines/Waits.h"

namespace engine {

class Component;
class RoutineHandle;

namespace detail {
struct RoutineState;

enum class WaitKind : std::uint8_t {
    None,
    Frame,
    EndOfFrame,
    FixedStep,
    ScaledTime,
    RealTime,
    Condition,    // keepWaiting() decides
    Custom,       // custom->keepWaiting() decides
    OtherRoutine  // until another started routine has finished
};

struct Wait {
    WaitKind kind = WaitKind::None;
    int frame = 0;     // the frame in which the wait began
    double until = 0;  // for the time waits
    std::function<bool()> keepWaiting;
    const CustomYield* custom = nullptr;
    std::shared_ptr<const CustomYield> ownedCustom;
    std::weak_ptr<RoutineState> other;
};
}  // namespace detail

// A frame-stepped routine written as a C++20 coroutine:
//
//   Routine Blink(Image* image) {
//       for (;;) {
//           image->SetEnabled(!image->enabled());
//           co_yield WaitForSeconds(0.5);
//       }
//   }
//   component->StartRoutine(Blink(image));
//
// A routine is lazy until started; starting runs its first step at once. It
// may co_yield nullptr / NextFrame, WaitForEndOfFrame, WaitForSeconds,
// WaitForSecondsRealtime, WaitUntil, WaitWhile, a CustomYield (by reference or
// shared_ptr), another Routine (run nested to its end, starting at once), a
// RoutineHandle of a started routine, or anything with IsCompleted() such as a
// Task. An exception thrown by a step (or by a nested routine the step waits
// on) ends the whole routine and is logged.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Handle child;
        NestedAwaiter(Handle c) : child(c) {}
        NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        ~NestedAwaiter() {
            if (child)
                child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        Handle parent;
        std::exception_ptr exception;
        detail::Wait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t);
        std::suspend_always yield_value(NextFrame);
        std::suspend_always yield_value(WaitForEndOfFrame);
        std::suspend_always yield_value(WaitForFixedUpdate);
        std::suspend_always yield_value(WaitForSeconds w);
        std::suspend_always yield_value(WaitForSecondsRealtime w);
        std::suspend_always yield_value(WaitUntil w);
        std::suspend_always yield_value(WaitWhile w);
        std::suspend_always yield_value(const CustomYield& w);
        std::suspend_always yield_value(std::shared_ptr<const CustomYield> w);
        std::suspend_always yield_value(const RoutineHandle& other);
        NestedAwaiter yield_value(Routine&& nested);

        // Tasks and anything else that says when it is done.
        template <class Awaited>
        requires requires(const Awaited& a) {
            { a.IsCompleted() } -> std::convertible_to<bool>;
        }
        std::suspend_always yield_value(const Awaited& awaited) {
            return WaitOn([awaited] { return !awaited.IsCompleted(); });
        }

      private:
        std::suspend_always WaitOn(std::function<bool()> keepWaiting);
        void Begin(detail::WaitKind kind);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names a started routine, to stop it or wait for it. Empty when the start failed.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}

    // True until the routine has ended, been stopped or died with its owner.
    bool IsRunning() const;
    explicit operator bool() const { return !state_.expired(); }
    const std::weak_ptr<detail::RoutineState>& state() const { return state_; }
    bool operator==(const RoutineHandle& o) const {
        return !state_.owner_before(o.state_) && !o.state_.owner_before(state_);
    }

  private:
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace engine
