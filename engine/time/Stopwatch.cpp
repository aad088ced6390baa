/*
 * Adds up run time across starts and stops: elapsed_ holds the finished runs, and a run still in
 * progress is measured from startedAt_ each time it is read.
 */
#include "engine/time/Stopwatch.h"

#include "engine/time/SystemClock.h"

namespace engine {

void Stopwatch::Start() {
    // A second Start must not move startedAt_, or the time already run would be lost.
    if (running_)
        return;
    startedAt_ = SystemClock::MonotonicTicks();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_)
        return;
    elapsed_ += SystemClock::MonotonicTicks() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    elapsed_ = 0;
    running_ = false;
}

void Stopwatch::Restart() {
    elapsed_ = 0;
    startedAt_ = SystemClock::MonotonicTicks();
    running_ = true;
}

TimeSpan Stopwatch::Elapsed() const {
    int64_t total = elapsed_;
    if (running_)
        total += SystemClock::MonotonicTicks() - startedAt_;
    return TimeSpan(total);
}

}  // namespace engine
