#pragma once

#include <functional>

#include "engine/time/DateTime.h"

namespace Halvorn::Time {
class IGameDateTime;
}

// The clock of the scaled costs' windows. Prices are balance data and cannot
// be given services, so the main controller hands this holder the game
// clock's UTC time; the live model and the save record then both measure the
// window on it, as every other timer does. Until a clock is set, the system's
// UTC time is used.
class ScaledCostClock {
  public:
    // An empty function goes back to the system's UTC time.
    static void SetNowUtc(std::function<engine::DateTime()> nowUtc);
    // Reads the game clock's NowUtc; null goes back to the system's UTC time.
    static void SetGameDateTime(Halvorn::Time::IGameDateTime* gameDateTime);
    static engine::DateTime NowUtc();
};
