/*
 * Turns instants into epoch milliseconds and second-precision text, using their ticks and calendar
 * fields without converting between time zones.
 */
#include "foundation/time/TimeUtils.h"

#include <cstdio>

namespace Halvorn::Time {

const engine::DateTime TimeUtils::EPOCH(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc);

std::int64_t TimeUtils::GetMillisecondsSinceEpoch(engine::DateTime dateTime) {
    // Integer division cuts toward zero, as the platform's conversion does.
    return (dateTime.Ticks() - engine::DateTime::UnixEpochTicks) / 10000;
}

std::string TimeUtils::ConvertDateTimeToIso8601String(engine::DateTime dateTime) {
    // The usual text is 19 characters plus the terminator; snprintf cuts anything longer to fit.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", dateTime.Year(), dateTime.Month(),
                  dateTime.Day(), dateTime.Hour(), dateTime.Minute(), dateTime.Second());
    return text;
}

}  // namespace Halvorn::Time
