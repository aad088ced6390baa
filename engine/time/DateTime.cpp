/*
 * Turns calendar fields into a count of 100-nanosecond ticks and back, and builds date arithmetic,
 * zone conversion, a 64-bit binary form and a round-trip text on that count. The constructors
 * reject ticks outside MinTicks to MaxTicks, and the field getters rely on it: without negative
 * ticks, plain division and remainder give the day and the time of day. Year, Month and Day each
 * split the date anew, as nothing is cached. Offsets come from LocalTimeZone at the time of the
 * call, so converting, storing or printing a local time depends on the zone then in force.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/time/Calendar.h"
#include "engine/time/LocalTimeZone.h"
#include "engine/time/SystemClock.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr uint64_t kLocalMask = 0x8000000000000000ull;
// 2 to the 62nd, one more than kTicksMask: the amount by which a negative universal time is
// shifted to fit the 62 tick bits.
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;
constexpr int kKindShift = 62;

int64_t DateToTicks(int year, int month, int day) {
    // The month is checked before DaysInMonth runs, so a bad month gets this message and not the
    // one thrown there.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month))
        throw std::out_of_range("year, month and day form an unrepresentable date");
    return Calendar::ToDayNumber(year, month, day) * kTicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("hour, minute, second and millisecond form an unrepresentable time");
    // Widening the hour to 64 bits carries the whole product along. The largest result,
    // 23:59:59.999, is one millisecond short of a day, so adding it to a date never reaches the
    // next one.
    return ((int64_t{hour} * 3600 + minute * 60 + second) * 1000 + millisecond) *
           TimeSpan::TicksPerMillisecond;
}

Calendar::Date SplitDate(int64_t ticks) {
    return Calendar::FromDayNumber(ticks / kTicksPerDay);
}

// Used by the zone conversions, so that a time within an offset of either end of the range stays
// at that end instead of throwing.
int64_t Clamp(int64_t ticks) {
    if (ticks < DateTime::MinTicks)
        return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks)
        return DateTime::MaxTicks;
    return ticks;
}

// Millisecond-rounded addition, as the platform's AddSeconds and friends do.
DateTime AddScaled(const DateTime& date, double value, int64_t millisecondsPerUnit) {
    if (std::isnan(value))
        throw std::out_of_range("the added value is not a number");
    // Adding a half with the value's sign and truncating in the cast below rounds halves away from
    // zero: 0.0006 seconds gives 0.6 + 0.5 = 1.1, so 1 ms, and -0.0006 gives -1 ms.
    const double millis = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    // Must come before the cast, since converting a double that does not fit into int64_t is
    // undefined. Infinities stop here too; NaN would pass both comparisons, hence the separate
    // test above. AddTicks then checks the exact range.
    if (millis <= -kMaxMillis || millis >= kMaxMillis)
        throw std::out_of_range("the added or subtracted value results in an unrepresentable DateTime");
    return date.AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Parses exactly `count` decimal digits at text[pos...]; advances pos.
bool Digits(std::string_view text, std::size_t& pos, int count, int& out) {
    // On failure neither pos nor out changes, as both are written only after the last digit has
    // been accepted.
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

// Steps past c only when it is next, so the parser can use it both for required separators and to
// test for optional parts.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks)
        throw std::out_of_range("ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UtcNow() {
    return SystemClock::UtcNow();
}

DateTime DateTime::Now() {
    return SystemClock::UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const {
    return SplitDate(ticks_).year;
}
int DateTime::Month() const {
    return SplitDate(ticks_).month;
}
int DateTime::Day() const {
    return SplitDate(ticks_).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    return Calendar::DayOfWeek(ticks_ / kTicksPerDay);
}
int DateTime::DayOfYear() const {
    return SplitDate(ticks_).dayOfYear + 1;
}
// The kind is kept, so midnight of a local time is still local.
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % kTicksPerDay);
}

// An Unspecified value takes the same path as a local one: the offset is looked up by local ticks
// and subtracted. Only Utc returns unchanged.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    return DateTime(Clamp(ticks_ - LocalTimeZone::OffsetForLocalTicks(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local)
        return *this;
    return DateTime(Clamp(ticks_ + LocalTimeZone::OffsetForUtcTicks(ticks_)), DateTimeKind::Local);
}

// For a local time the top bit is set, which makes the result negative. The offset is subtracted
// without clamping, so 0001-01-01 00:00 at +01:00 gives minus one hour, stored as 2 to the 62nd
// less one hour; FromBinary undoes this.
int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        int64_t stored = ticks_ - LocalTimeZone::OffsetForLocalTicks(ticks_);
        if (stored < 0)
            stored += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
    }
    const uint64_t kindBits = kind_ == DateTimeKind::Utc ? 1 : 0;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (kindBits << kKindShift));
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    if (bits & kLocalMask) {
        int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
        // Values in the last day below the ceiling stand for the negative times ToBinary shifted
        // up. Real ticks end far below that, so the two cannot be confused.
        if (ticks > kTicksCeiling - kTicksPerDay)
            ticks -= kTicksCeiling;
        // `ticks` is universal time; it comes back as the reader's local time.
        ticks += LocalTimeZone::OffsetForUtcTicks(Clamp(ticks));
        // Small times wrap round, so a time of day stored near the minimum survives.
        if (ticks < 0)
            ticks += kTicksPerDay;
        if (ticks < MinTicks || ticks > MaxTicks)
            throw std::invalid_argument(
                "the binary data must result in a DateTime value between MinValue and MaxValue");
        return DateTime(ticks, DateTimeKind::Local);
    }
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (ticks > MaxTicks)
        throw std::invalid_argument(
            "the binary data must result in a DateTime value between MinValue and MaxValue");
    // The top bit is clear here, so the shift leaves 0 or 1.
    const auto kind = (bits >> kKindShift) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    return DateTime(ticks, kind);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Comparing with the room left on each side avoids computing ticks_ + ticks before it is known
    // to fit in 64 bits.
    if (ticks > MaxTicks - ticks_ || ticks < MinTicks - ticks_)
        throw std::out_of_range("the added or subtracted value results in an unrepresentable DateTime");
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, 1);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, 1000);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, 60000);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, 3600000);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(*this, value, 86400000);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        throw std::out_of_range("months must be between -120000 and 120000");
    const Calendar::Date parts = SplitDate(ticks_);
    int year = parts.year;
    // Zero-based month counted from January of the starting year; it may be negative or above 11.
    const int i = parts.month - 1 + months;
    int month;
    if (i >= 0) {
        month = i % 12 + 1;
        year += i / 12;
    } else {
        // C++ division truncates toward zero, so negative months need their own formulas. January
        // 2024 minus 2 gives i = -2: month 12 + (-1 % 12) = 11 and year 2024 + (-13 / 12) = 2023.
        month = 12 + (i + 1) % 12;
        year += (i - 11) / 12;
    }
    if (year < 1 || year > 9999)
        throw std::out_of_range("the added or subtracted value results in an unrepresentable DateTime");
    // A day the target month lacks becomes its last day, so adding a month and taking it away may
    // not lead back: January 31, 2024 goes to February 29, then to January 29.
    const int day = std::min(parts.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 within the limit AddMonths accepts. February 29 moved to a common year
    // becomes February 28 there.
    if (years < -10000 || years > 10000)
        throw std::out_of_range("the added or subtracted value results in an unrepresentable DateTime");
    return AddMonths(years * 12);
}

std::string DateTime::ToRoundTripString() const {
    const Calendar::Date parts = SplitDate(ticks_);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", parts.year,
                          parts.month, parts.day, Hour(), Minute(), Second(),
                          static_cast<int>(ticks_ % TimeSpan::TicksPerSecond));
    if (kind_ == DateTimeKind::Utc) {
        std::snprintf(buffer + n, sizeof buffer - n, "Z");
    } else if (kind_ == DateTimeKind::Local) {
        const int64_t offsetMinutes = LocalTimeZone::OffsetForLocalTicks(ticks_) / TimeSpan::TicksPerMinute;
        // The sign is printed apart from the digits, so -90 minutes becomes "-01:30"; dividing the
        // negative number would put a sign on both parts.
        const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(buffer + n, sizeof buffer - n, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                      static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    }
    return buffer;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day))
        return std::nullopt;
    int64_t fraction = 0;
    if (Expect(text, pos, 'T')) {
        if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute))
            return std::nullopt;
        if (Expect(text, pos, ':')) {
            if (!Digits(text, pos, 2, second))
                return std::nullopt;
            if (Expect(text, pos, '.')) {
                int digits = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Seven digits reach down to one tick. An eighth makes the text invalid, even
                    // a zero, rather than being dropped.
                    if (digits < 7) {
                        fraction = fraction * 10 + (text[pos] - '0');
                        ++digits;
                    } else if (digits == 7) {
                        return std::nullopt;  // finer than a tick
                    }
                    ++pos;
                }
                if (digits == 0)
                    return std::nullopt;
                // Pads to seven places so the digits count as ticks: ".5" becomes 5000000.
                for (; digits < 7; ++digits) fraction *= 10;
            }
        }
    }
    enum class Zone { None, Utc, Offset } zone = Zone::None;
    int64_t offsetTicks = 0;
    if (Expect(text, pos, 'Z')) {
        zone = Zone::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        int offsetHours = 0, offsetMinutes = 0;
        if (!Digits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
            !Digits(text, pos, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
            return std::nullopt;
        offsetTicks = (int64_t{offsetHours} * 60 + offsetMinutes) * TimeSpan::TicksPerMinute;
        if (negative)
            offsetTicks = -offsetTicks;
        zone = Zone::Offset;
    }
    // Anything left over after the zone makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;
    // The digit checks above only settle the shape. Month 13 or hour 25 is caught by the helpers'
    // range checks, and their exceptions become nullopt, as does an offset that moves the time out
    // of range.
    try {
        const int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0) + fraction;
        switch (zone) {
            case Zone::None:
                return DateTime(ticks, DateTimeKind::Unspecified);
            case Zone::Utc:
                return DateTime(ticks, DateTimeKind::Utc);
            case Zone::Offset:
                // Subtracting the offset gives universal time: 07:46:11-05:00 is 12:46:11 UTC,
                // then shown in the device zone.
                return DateTime(ticks - offsetTicks, DateTimeKind::Utc).ToLocalTime();
        }
    } catch (const std::out_of_range&) {
    }
    return std::nullopt;
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw std::out_of_range("month must be between one and twelve");
    const int* days = Calendar::DaysToMonth(IsLeapYear(year));
    // Neighbouring running totals differ by the month's length: February of a leap year is 60 - 31
    // = 29.
    return days[month] - days[month - 1];
}

}  // namespace engine
