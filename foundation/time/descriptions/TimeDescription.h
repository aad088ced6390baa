#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "foundation/time/NullableDateTime.h"

namespace Halvorn::Time::Descriptions {

// A time window in balance data. Only `duration` (seconds) is read by the
// game: the length of a scaled cost's reset window.
class TimeDescription : public engine::Object {
  public:
    std::int32_t duration = 0;
    engine::DateTimeKind dateTimeKind = engine::DateTimeKind::Utc;
    NullableDateTime startDate;
    NullableDateTime endDate;
};

class TimeEveryDescription : public TimeDescription {};

}  // namespace Halvorn::Time::Descriptions
