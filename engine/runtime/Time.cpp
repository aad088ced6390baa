/*
 * Gives game code read access to one shared time state and checks the settings it may change.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/TimeState.h"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

int Time::frameCount() {
    return state().frameCount;
}
double Time::time() {
    return state().time;
}
double Time::unscaledTime() {
    return state().unscaledTime;
}
float Time::deltaTime() {
    return state().deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
double Time::realtimeSinceStartup() {
    const State& s = state();
    // Without a runtime there is no clock, and the result is 0.
    return s.clock ? s.clock->Now() - s.startReading : 0.0;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::SetTimeScale(float scale) {
    // The comparison is false for NaN as well, so that also becomes 0.
    state().timeScale = scale > 0 ? scale : 0;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or negative values are ignored and the old step stays, because Runtime::Step subtracts
    // this in a loop and divides by it.
    if (seconds > 0)
        state().fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() {
    return state().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0)
        state().maximumDeltaTime = seconds;
}
int Time::targetFrameRate() {
    return state().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    state().targetFrameRate = fps > 0 ? fps : -1;
}

}  // namespace engine
