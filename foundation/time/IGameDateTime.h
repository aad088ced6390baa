#pragma once

#include "engine/time/DateTime.h"

namespace Halvorn::Time {

// The game clock that time-dependent rules read: the system's UTC time plus an
// offset in seconds, sampled at most once per frame so that every read within
// one frame agrees.
class IGameDateTime {
  public:
    virtual ~IGameDateTime() = default;
    // Local time of the same instant as NowUtc().
    virtual engine::DateTime Now() = 0;
    virtual engine::DateTime NowUtc() = 0;
    // The offset in seconds (may be negative or fractional); takes effect at once.
    virtual void timeOffset(float seconds) = 0;
    // Makes the next read sample the clock again, even within the same frame.
    virtual void Invalidate() = 0;
};

}  // namespace Halvorn::Time
