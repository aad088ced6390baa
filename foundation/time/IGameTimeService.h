#pragma once

#include "engine/runtime/Time.h"
#include "engine/time/DateTime.h"

namespace Halvorn::Time {

// Where the game clock reads the time from: the system's UTC clock and the
// engine's frame count. Tests give the clock a fake one.
class IGameTimeService {
  public:
    virtual ~IGameTimeService() = default;
    virtual engine::DateTime UtcNow() const = 0;
    virtual int FrameCount() const = 0;
    // Seconds of scaled game time since start-up, as of the start of this
    // frame: the engine's frame clock unless a test answers its own.
    virtual double GameTime() const { return engine::Time::time(); }
};

}  // namespace Halvorn::Time
