/*
 * Reads steady time as seconds since construction, and waits by sleeping off the difference
 * between the target reading and now.
 */
#include "engine/runtime/Clock.h"

#include <thread>

namespace engine {

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void RealClock::WaitUntil(double reading) {
    const double wait = reading - Now();
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
