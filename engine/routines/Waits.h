#pragma once

#include <functional>
#include <utility>

namespace engine {

// Anything a routine can wait on that decides for itself when the wait is over
// (a content request, a download, a scene load). Checked once per frame, from
// the frame after the yield on.
class CustomYield {
  public:
    virtual ~CustomYield() = default;
    virtual bool keepWaiting() const = 0;
};

// co_yield NextFrame{} (or co_yield nullptr) resumes on the next frame.
struct NextFrame {};

// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame {};

// Resumes at the next fixed step, in the frame's fixed-update phase (which
// runs as often as the fixed time step says, whatever the frame rate).
struct WaitForFixedUpdate {};

// Resumes on the first frame at which this many seconds of scaled game time have passed.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
};

// As WaitForSeconds, on real time: ignores the time scale and pauses.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
};

// Resumes on the first frame at which the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

// Resumes on the first frame at which the condition no longer holds.
// With a condition that captures anything with a destructor (a shared or weak pointer, a Ref),
// build the wait as a named local and `co_yield std::move(wait)`: our compiler (GCC 12) destroys
// a temporary made inside the co_yield expression twice. The same holds for WaitUntil.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

}  // namespace engine
