#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

// Whether a DateTime is universal time, the device's local time, or neither.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A point in time as 100-nanosecond ticks since 0001-01-01 00:00 in the
// proleptic Gregorian calendar, plus a kind. Comparison looks at the ticks
// only, whatever the kind, as the game's save and clock code expects.
class DateTime {
  public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    // Ticks of 1970-01-01 00:00 UTC.
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    constexpr DateTime() = default;
    // Throws std::out_of_range when ticks lie outside [MinTicks, MaxTicks].
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for an invalid calendar date or time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // The current time (through SystemClock, so tests can set it).
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    // Local kind converts from the device's time zone; Unspecified is taken as local.
    DateTime ToUniversalTime() const;
    // Utc and Unspecified kinds are taken as universal time.
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    // The 64-bit binary form: ticks in the low 62 bits and the kind in the top two.
    // A local time is stored as universal ticks and comes back in the reader's zone.
    int64_t ToBinary() const;
    // Throws std::invalid_argument when the data holds out-of-range ticks.
    static DateTime FromBinary(int64_t data);

    // All throw std::out_of_range when the result leaves the representable range.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Round-trip form "yyyy-MM-ddTHH:mm:ss.fffffffK": "Z" for Utc, the zone
    // offset ("+02:00") for Local, nothing for Unspecified.
    std::string ToRoundTripString() const;
    // Reads the round-trip form and the shorter ISO 8601 forms ("yyyy-MM-dd",
    // "yyyy-MM-ddTHH:mm[:ss[.f...]]" with an optional "Z" or "+hh:mm"). A time
    // with "Z" reads as Utc, one with an offset as Local (converted to the
    // device zone), none as Unspecified. Returns nullopt for anything else.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    static bool IsLeapYear(int year);
    // Throws std::out_of_range for a month outside 1..12.
    static int DaysInMonth(int year, int month);

  private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
