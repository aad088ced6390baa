#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/DateTime.h"

namespace Halvorn::Time {

// An optional date stored in balance data as its ticks (-1 for no date). The
// date itself is derived from the ticks once the value has been loaded; a
// value made in code has no date whatever its ticks.
class NullableDateTime : public engine::Object {
  public:
    std::int64_t ticks = -1;

    NullableDateTime() = default;
    explicit NullableDateTime(std::int64_t ticksValue) : ticks(ticksValue) {}

    bool HasValue() const { return dateTime_.has_value(); }
    // The date; throws InvalidOperationException when there is none.
    engine::DateTime Value() const;
    std::int64_t Ticks() const { return ticks; }

    // Called by the content reader once `ticks` is read. Ticks outside the
    // calendar (damaged content) give no date rather than a failure.
    void OnAfterDeserialize();

    bool Equals(const NullableDateTime& other) const { return ticks == other.ticks; }
    // Comparisons with the other values the game compares it with.
    bool EqualsNull() const { return !HasValue(); }
    bool Equals(engine::DateTime other) const { return other.Ticks() == ticks; }
    // A negative integer equals a value without a date; others compare with the ticks.
    bool Equals(std::int64_t other) const { return other < 0 ? !HasValue() : other == ticks; }
    bool operator==(const NullableDateTime& other) const { return Equals(other); }

    std::size_t GetHashCode() const;
    // Empty without a date, else "yyyy-MM-ddTHH:mm:ss".
    std::string ToString() const;

  private:
    std::optional<engine::DateTime> dateTime_;
};

// Registers NullableDateTime and the time descriptions for content reading (idempotent).
void RegisterTimeTypes();

}  // namespace Halvorn::Time
