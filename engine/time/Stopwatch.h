#pragma once

#include <cstdint>

#include "engine/time/TimeSpan.h"

namespace engine {

// Measures elapsed time on the monotonic clock (SystemClock, so tests can move it).
class Stopwatch {
  public:
    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    void Start();
    void Stop();
    // Stops and sets the elapsed time to zero.
    void Reset();
    // Sets the elapsed time to zero and starts again.
    void Restart();
    bool IsRunning() const { return running_; }

    TimeSpan Elapsed() const;
    int64_t ElapsedMilliseconds() const { return Elapsed().Ticks() / TimeSpan::TicksPerMillisecond; }
    int64_t ElapsedTicks() const { return Elapsed().Ticks(); }

  private:
    int64_t elapsed_ = 0;
    int64_t startedAt_ = 0;
    bool running_ = false;
};

}  // namespace engine
