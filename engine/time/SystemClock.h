#pragma once

#include <cstdint>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

// The one place the engine reads the wall clock and the monotonic clock.
// Tests set either clock to a fixed value and move it by hand, so the game
// clock, timers and stopwatches run exactly as a test says. Thread-safe.
class SystemClock {
  public:
    // The current universal time: the override when one is set, else the system clock.
    static DateTime UtcNow();
    // Pins UtcNow to `utcNow` (its kind is taken as Utc).
    static void SetOverride(DateTime utcNow);
    // Moves a set override on by `span`; without an override it does nothing.
    static void Advance(TimeSpan span);
    static void ClearOverride();
    static bool HasOverride();

    // Ticks of a steady clock that never goes backwards; only differences mean anything.
    static int64_t MonotonicTicks();
    static void SetMonotonicOverride(int64_t ticks);
    static void AdvanceMonotonic(TimeSpan span);
    static void ClearMonotonicOverride();
};

// Sets both clocks for the lifetime of a test scope and clears them after.
class ScopedClockOverride {
  public:
    explicit ScopedClockOverride(DateTime utcNow, int64_t monotonicTicks = 0) {
        SystemClock::SetOverride(utcNow);
        SystemClock::SetMonotonicOverride(monotonicTicks);
    }
    ~ScopedClockOverride() {
        SystemClock::ClearOverride();
        SystemClock::ClearMonotonicOverride();
    }
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

    void Advance(TimeSpan span) {
        SystemClock::Advance(span);
        SystemClock::AdvanceMonotonic(span);
    }
};

}  // namespace engine
