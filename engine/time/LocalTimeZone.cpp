#include "engine/time/LocalTimeZone.h"

#include <cerrno>
#include <ctime>

#include "engine/time/DateTime.h"

namespace engine {
namespace {

// Whole seconds since 1970, rounded toward minus infinity.
time_t UnixSeconds(int64_t ticks) {
    const int64_t rel = ticks - DateTime::UnixEpochTicks;
    int64_t seconds = rel / TimeSpan::TicksPerSecond;
    if (rel % TimeSpan::TicksPerSecond < 0)
        --seconds;
    return static_cast<time_t>(seconds);
}

}  // namespace

int64_t LocalTimeZone::OffsetForUtcTicks(int64_t utcTicks) {
    const time_t seconds = UnixSeconds(utcTicks);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

int64_t LocalTimeZone::OffsetForLocalTicks(int64_t localTicks) {
    // Break the wall-clock time into fields as if it were universal, then let
    // mktime find the instant that shows those fields locally.
    const time_t wall = UnixSeconds(localTicks);
    std::tm fields{};
    if (!gmtime_r(&wall, &fields))
        return 0;
    fields.tm_isdst = -1;
    errno = 0;
    const time_t instant = mktime(&fields);
    if (instant == static_cast<time_t>(-1) && errno != 0)
        return 0;
    return static_cast<int64_t>(wall - instant) * TimeSpan::TicksPerSecond;
}

void LocalTimeZone::Reload() {
    tzset();
}

}  // namespace engine
