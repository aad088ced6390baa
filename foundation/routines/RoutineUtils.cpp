/*
 * Builds routines that wait, by time or by frames, and then run a callback if one was given.
 */
#include "foundation/routines/RoutineUtils.h"

#include "foundation/util/RandomUtils.h"

engine::Routine RoutineUtils::WaitForSecondsAndCallback(float seconds, std::function<void()> callback) {
    co_yield engine::WaitForSeconds(seconds);
    if (callback)
        callback();
}

engine::Routine RoutineUtils::WaitForRandomDurationAndCallback(float minDuration, float maxDuration,
                                                               std::function<void()> callback) {
    // This is a plain function, not a coroutine, so the duration is drawn at the call, before the
    // routine starts.
    return WaitForSecondsAndCallback(RandomUtils::RangeFloat(minDuration, maxDuration), std::move(callback));
}

engine::Routine RoutineUtils::WaitForFramesAndCallback(int frames, std::function<void()> callback) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    if (callback)
        callback();
}
