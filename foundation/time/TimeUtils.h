#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace Halvorn::Time {

// The epoch and the millisecond form of instants kept in save records.
class TimeUtils {
  public:
    // 1970-01-01 00:00:00, UTC kind.
    static const engine::DateTime EPOCH;

    // dateTime minus EPOCH in milliseconds, cut toward zero. The kind is not
    // looked at, so callers pass UTC instants.
    static std::int64_t GetMillisecondsSinceEpoch(engine::DateTime dateTime);
    // "yyyy-MM-dd'T'HH:mm:ss".
    static std::string ConvertDateTimeToIso8601String(engine::DateTime dateTime);
};

}  // namespace Halvorn::Time
