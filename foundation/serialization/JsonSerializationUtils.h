#pragma once

#include <cstdint>

#include "engine/time/DateTime.h"

// Instants in save records: signed 64-bit milliseconds since 1970-01-01
// 00:00:00 UTC, with 0 (EPOCH_DATE_TIME) meaning "not set".
class JsonSerializationUtils {
  public:
    static const std::int64_t EPOCH_DATE_TIME;

    // Milliseconds from the epoch to the instant after converting it to UTC (an
    // unspecified kind counts as local time), cut toward zero.
    static std::int64_t WriteDateTime(engine::DateTime dateTime);
    // The epoch plus that many milliseconds, as a UTC date-time. Throws
    // Halvorn::ArgumentOutOfRangeException when the result leaves the calendar.
    static engine::DateTime ReadDateTime(std::int64_t milliseconds);
    // The instant in local time, its clock reading counted as if it were UTC. Nothing calls it.
    static std::int64_t WriteDateTimeAsLocalTime(engine::DateTime dateTime);
    // ReadDateTime, marked as local time without changing the clock reading. Nothing calls it.
    static engine::DateTime ReadDateTimeAsLocalTime(std::int64_t milliseconds);
};
