#pragma once

#include "engine/time/DateTime.h"
#include "state/scaledcosts/ScaledCostClock.h"

// Sets the scaled costs' clock to a fixed time for a test's scope, as the game's composition sets
// it to the game clock, and unsets it at the end.
class ScopedScaledCostClock {
  public:
    explicit ScopedScaledCostClock(engine::DateTime now) {
        ScaledCostClock::SetNowUtc([now] { return now; });
    }
    ~ScopedScaledCostClock() { ScaledCostClock::SetNowUtc(nullptr); }
    ScopedScaledCostClock(const ScopedScaledCostClock&) = delete;
    ScopedScaledCostClock& operator=(const ScopedScaledCostClock&) = delete;
};
