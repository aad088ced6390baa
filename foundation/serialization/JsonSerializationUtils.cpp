/*
 * Converts between engine::DateTime and milliseconds counted from the Unix epoch, at 10000 ticks
 * to the millisecond. ReadDateTimeAsLocalTime goes through ReadDateTime, so it shares its range
 * check.
 */
#include "foundation/serialization/JsonSerializationUtils.h"

#include "foundation/time/TimeUtils.h"
#include "foundation/util/Exceptions.h"

const std::int64_t JsonSerializationUtils::EPOCH_DATE_TIME = 0;  // WriteDateTime of the epoch

std::int64_t JsonSerializationUtils::WriteDateTime(engine::DateTime dateTime) {
    return Halvorn::Time::TimeUtils::GetMillisecondsSinceEpoch(dateTime.ToUniversalTime());
}

engine::DateTime JsonSerializationUtils::ReadDateTime(std::int64_t milliseconds) {
    constexpr std::int64_t kTicksPerMillisecond = 10000;
    constexpr std::int64_t kMinMilliseconds = -engine::DateTime::UnixEpochTicks / kTicksPerMillisecond;
    constexpr std::int64_t kMaxMilliseconds =
        (engine::DateTime::MaxTicks - engine::DateTime::UnixEpochTicks) / kTicksPerMillisecond;
    // The bounds are tested before the multiplication below, because a value such as INT64_MAX
    // times 10000 would overflow a signed 64-bit integer.
    if (milliseconds < kMinMilliseconds || milliseconds > kMaxMilliseconds) {
        throw Halvorn::ArgumentOutOfRangeException(
            "The added or subtracted value results in an un-representable DateTime. (Parameter 'value')");
    }
    // For milliseconds = -1 this gives UnixEpochTicks - 10000.
    return engine::DateTime(engine::DateTime::UnixEpochTicks + milliseconds * kTicksPerMillisecond,
                            engine::DateTimeKind::Utc);
}

std::int64_t JsonSerializationUtils::WriteDateTimeAsLocalTime(engine::DateTime dateTime) {
    const engine::DateTime local = dateTime.ToLocalTime();
    // Integer division cuts toward zero: a reading 15000 ticks before the epoch gives -15000 /
    // 10000 = -1.
    return (local.Ticks() - engine::DateTime::UnixEpochTicks) / 10000;
}

engine::DateTime JsonSerializationUtils::ReadDateTimeAsLocalTime(std::int64_t milliseconds) {
    return engine::DateTime::SpecifyKind(ReadDateTime(milliseconds), engine::DateTimeKind::Local);
}
