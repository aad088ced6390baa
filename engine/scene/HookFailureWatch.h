#pragma once

#include <exception>

namespace engine {

// Lets a caller learn that a lifecycle hook run inside its scope threw. The
// engine still logs such an exception and goes on, as it always does; a
// watch only remembers the first one, so code that builds and activates an
// object tree (a template copy) can treat a throwing Awake or OnEnable as a
// failed build. Watches nest on the main thread: a hook's failure is recorded
// in the innermost watch.
class HookFailureWatch {
  public:
    HookFailureWatch() : outer_(current_) { current_ = this; }
    ~HookFailureWatch() { current_ = outer_; }
    HookFailureWatch(const HookFailureWatch&) = delete;
    HookFailureWatch& operator=(const HookFailureWatch&) = delete;

    // The first exception a hook threw inside the scope, or null.
    std::exception_ptr firstFailure() const { return first_; }

    // Called by the hook runner with the exception a hook threw.
    static void Record(std::exception_ptr failure) {
        if (current_ && !current_->first_)
            current_->first_ = std::move(failure);
    }

  private:
    inline static thread_local HookFailureWatch* current_ = nullptr;
    HookFailureWatch* outer_;
    std::exception_ptr first_;
};

}  // namespace engine
