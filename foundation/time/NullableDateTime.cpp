/*
 * Derives the optional date from the raw ticks after loading, and reads it back as a value or
 * text.
 */
#include "foundation/time/NullableDateTime.h"

#include <functional>

#include "foundation/time/TimeUtils.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Time {

engine::DateTime NullableDateTime::Value() const {
    if (!dateTime_)
        throw Halvorn::InvalidOperationException("Nullable object must have a value.");
    return *dateTime_;
}

void NullableDateTime::OnAfterDeserialize() {
    // Cleared first so that loading again with ticks out of range cannot leave the earlier date
    // behind.
    dateTime_.reset();
    if (ticks < engine::DateTime::MinTicks || ticks > engine::DateTime::MaxTicks)
        return;
    dateTime_ = engine::DateTime(ticks, engine::DateTimeKind::Unspecified);
}

// Hashes only the ticks, as equality does, so equal values hash alike.
std::size_t NullableDateTime::GetHashCode() const {
    return std::hash<std::int64_t>{}(ticks);
}

std::string NullableDateTime::ToString() const {
    return dateTime_ ? TimeUtils::ConvertDateTimeToIso8601String(*dateTime_) : std::string();
}

}  // namespace Halvorn::Time
