#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"
#include "engine/runtime/MainThreadQueue.h"

namespace engine {

// The exception a canceled task completes with.
class TaskCanceledException : public std::runtime_error {
  public:
    TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

template <class T>
class Task;

namespace detail {

struct Unit {};

template <class T>
using TaskValue = std::conditional_t<std::is_void_v<T>, Unit, T>;

// Shared by a task, its coroutine or completion source, and its awaiters.
// Completion may come from any thread; continuations always run on the main
// thread, from the main-thread queue.
template <class T>
struct TaskState : std::enable_shared_from_this<TaskState<T>> {
    std::mutex mutex;
    bool done = false;
    bool canceled = false;
    std::optional<TaskValue<T>> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    // Returns false when already complete.
    bool Complete(std::optional<TaskValue<T>> v, std::exception_ptr e, bool wasCanceled) {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex);
            if (done)
                return false;
            done = true;
            value = std::move(v);
            error = e;
            canceled = wasCanceled;
            run.swap(continuations);
        }
        if (MainThreadQueue::IsMainThread()) {
            // Completed on the main thread: awaiting code goes on at once, as
            // awaiting on a synchronization context does.
            const auto keep = this->shared_from_this();
            for (auto& c : run) c();
        } else {
            // Each posted continuation keeps the state alive until it has run.
            for (auto& c : run)
                MainThreadQueue::Post([c = std::move(c), keep = this->shared_from_this()] { c(); });
        }
        return true;
    }

    // Registers a continuation; returns false (and keeps nothing) when already complete.
    bool AddContinuation(std::function<void()> c) {
        std::lock_guard lock(mutex);
        if (done)
            return false;
        continuations.push_back(std::move(c));
        return true;
    }

    bool IsDone() {
        std::lock_guard lock(mutex);
        return done;
    }
};

// Resumes a suspended coroutine once; if never resumed (the awaited task was
// dropped unfinished), frees its frame so nothing leaks.
struct ResumeOnce {
    std::coroutine_handle<> handle;
    explicit ResumeOnce(std::coroutine_handle<> h) : handle(h) {}
    ResumeOnce(const ResumeOnce&) = delete;
    ~ResumeOnce() {
        if (handle)
            handle.destroy();
    }
    void operator()() {
        if (auto h = std::exchange(handle, {}))
            h.resume();
    }
};

template <class T, class Derived>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    Task<T> get_return_object();
    // Eager: the body runs synchronously up to its first unfinished await.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void unhandled_exception() { state->Complete(std::nullopt, std::current_exception(), false); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T, TaskPromise<T>> {
    template <class U>
    void return_value(U&& v) {
        this->state->Complete(TaskValue<T>(std::forward<U>(v)), nullptr, false);
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void, TaskPromise<void>> {
    void return_void() { this->state->Complete(Unit{}, nullptr, false); }
};

}  // namespace detail

// Awaited work with main-thread continuations, for start-up chains such as
// loading a save or starting the app:
//
//   Task<int> Load();                     // a coroutine: co_await, co_return
//   Task<void> Start() { int n = co_await Load(); ... }
//   task.ContinueWith([](const Task<int>& t) { ... });   // on the main thread
//   co_yield task;                        // inside a Routine: wait for it
//
// A task coroutine starts at once and runs synchronously until it awaits a
// task that is not finished. It resumes on the main thread: at once when that
// task completes on the main thread, else at the next drain of the
// main-thread queue after it completes on another thread. An exception faults
// the task: awaiting it rethrows, so the later steps of the awaiting coroutine
// not run. Copies share the same state.
template <class T = void>
class Task {
  public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    static Task FromResult(detail::TaskValue<T> value) requires(!std::is_void_v<T>) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->Complete(std::move(value), nullptr, false);
        return Task(s);
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->Complete(detail::Unit{}, nullptr, false);
        return Task(s);
    }
    static Task FromException(std::exception_ptr error) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->Complete(std::nullopt, error, false);
        return Task(s);
    }

    bool valid() const { return static_cast<bool>(state_); }
    bool IsCompleted() const { return state_ && state_->IsDone(); }
    bool IsFaulted() const { return IsCompleted() && state_->error && !state_->canceled; }
    bool IsCanceled() const { return IsCompleted() && state_->canceled; }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error; }
    std::exception_ptr Exception() const { return IsCompleted() ? state_->error : nullptr; }

    // The result of a finished task; rethrows its exception; throws
    // std::logic_error while it is still running.
    decltype(auto) Result() const {
        if (!IsCompleted())
            throw std::logic_error("The task has not completed.");
        if (state_->error)
            std::rethrow_exception(state_->error);
        if constexpr (std::is_void_v<T>)
            return;
        else
            return static_cast<const T&>(*state_->value);
    }

    // Runs on the main thread once the task is done: at once when it completes
    // on the main thread, else at the next drain (also when it is already done).
    // An exception from the continuation is logged.
    void ContinueWith(std::function<void(const Task&)> continuation) const {
        if (!state_ || !continuation)
            return;
        Task self = *this;
        auto run = [self, continuation = std::move(continuation)] {
            RunLoggingExceptions([&] { continuation(self); }, "Task",
                                 "unknown exception in a task continuation");
        };
        if (!state_->AddContinuation(run))
            MainThreadQueue::Post(std::move(run));
    }

    // For work nobody awaits: logs the exception if the task faults (on the main thread).
    void LogFaults(std::string context) const {
        ContinueWith([context = std::move(context)](const Task& t) {
            if (!t.IsFaulted())
                return;
            RunLoggingExceptions([&t] { std::rethrow_exception(t.Exception()); }, context);
        });
    }

    // Holds the awaited state weakly while suspended, so that a task dropped
    // unfinished can free the waiting coroutine (when nothing else holds it).
    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> state;
        std::weak_ptr<detail::TaskState<T>> weak;
        bool await_ready() const { return !state || state->IsDone(); }
        bool await_suspend(std::coroutine_handle<> h) {
            auto token = std::make_shared<detail::ResumeOnce>(h);
            weak = state;
            auto s = std::move(state);
            if (s->AddContinuation([token] { (*token)(); }))
                return true;
            // Finished meanwhile (another thread): go on now; the token must not free the frame.
            token->handle = {};
            state = std::move(s);
            return false;
        }
        decltype(auto) await_resume() {
            if (!state)
                state = weak.lock();
            if (!state)
                throw std::logic_error("Awaiting an empty task.");
            if (state->error)
                std::rethrow_exception(state->error);
            if constexpr (std::is_void_v<T>)
                return;
            else
                return T(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_, {}}; }

  private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T, class Derived>
Task<T> detail::TaskPromiseBase<T, Derived>::get_return_object() {
    return Task<T>(state);
}

// Completes a task from code (a callback, a worker thread): the task side of
// an operation that is not itself a coroutine.
template <class T = void>
class TaskCompletionSource {
  public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> task() const { return Task<T>(state_); }

    // clang-format off
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(detail::TaskValue<U> value) const {
        return state_->Complete(std::move(value), nullptr, false);
    }
    bool TrySetResult() const
        requires std::is_void_v<T>
    {
        return state_->Complete(detail::Unit{}, nullptr, false);
    }
    // clang-format on
    bool TrySetException(std::exception_ptr error) const {
        return state_->Complete(std::nullopt, error, false);
    }
    bool TrySetCanceled() const {
        return state_->Complete(std::nullopt, std::make_exception_ptr(TaskCanceledException()), true);
    }

    // As the Try forms, but completing twice is a programming error.
    // clang-format off
    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(detail::TaskValue<U> value) const {
        Check(TrySetResult(std::move(value)));
    }
    void SetResult() const
        requires std::is_void_v<T>
    {
        Check(TrySetResult());
    }
    // clang-format on
    void SetException(std::exception_ptr error) const { Check(TrySetException(error)); }
    void SetCanceled() const { Check(TrySetCanceled()); }

  private:
    static void Check(bool completed) {
        if (!completed)
            throw std::logic_error(
                "An attempt was made to transition a task to a final state when it had already completed.");
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
