/*
 * Builds spans from fractional units and prints them as text. The From* forms all go through
 * Interval, which differs between them only in the milliseconds per unit, so rounding and range
 * checks are the same for each. ToString splits the tick count into days, clock fields and a
 * seven-digit fraction.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

// Rounds to whole milliseconds first, as the platform does for its From* forms.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value))
        throw std::invalid_argument("TimeSpan does not accept NaN");
    // The cast below truncates toward zero, so half a millisecond is added away from zero first.
    // FromSeconds(0.0026) gives 2.6 + 0.5 = 3.1, thus 3 ms or 30000 ticks; -0.0026 gives -3 ms.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // Tested before the cast, since converting an out-of-range double to an integer is undefined.
    // Infinities end here too.
    if (millis > kMaxMillis || millis < -kMaxMillis)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long");
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60000);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3600000);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86400000);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned form so the most negative span prints too.
    const bool negative = ticks_ < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    const unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
    const unsigned minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
    const unsigned seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
    const unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);
    char buffer[64];
    int n = 0;
    if (negative)
        buffer[n++] = '-';
    if (days > 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    // The fraction counts ticks, so it is padded to seven digits: 1.5 seconds leaves 5000000 and
    // prints 00:00:01.5000000.
    if (fraction > 0)
        std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
    return buffer;
}

}  // namespace engine
