#pragma once

#include <functional>

#include "engine/time/DateTime.h"

namespace Halvorn::Time {
class IGameDateTime;
}

// The clock of the scaled costs' windows. Prices are balance data and cannot
// be given services, so the game's composition hands this holder the game
// clock's UTC time (GameStatics); the live model and the save record then both
// measure the window on it, as every other timer does. The system's time is
// not the game's (it lacks the player's time offset), so an unset clock is a
// programming error, not a default.
class ScaledCostClock {
  public:
    // An empty function unsets the clock.
    static void SetNowUtc(std::function<engine::DateTime()> nowUtc);
    // Reads the game clock's NowUtc; null unsets the clock.
    static void SetGameDateTime(Halvorn::Time::IGameDateTime* gameDateTime);
    static bool IsSet();
    // Throws InvalidOperationException while no clock is set.
    static engine::DateTime NowUtc();
};
