/*
 * Forwards each read straight to the engine and caches nothing, so two reads may differ within a
 * frame.
 */
#include "foundation/time/GameTimeService.h"

#include "engine/runtime/Time.h"
#include "engine/time/SystemClock.h"

namespace Halvorn::Time {

engine::DateTime GameTimeService::UtcNow() const {
    return engine::SystemClock::UtcNow();
}

int GameTimeService::FrameCount() const {
    return engine::Time::frameCount();
}

}  // namespace Halvorn::Time
