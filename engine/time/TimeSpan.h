/*
 * Holds a duration as one signed 64-bit tick count, from which every field and total is computed
 * on demand. The constructors and From* forms turn units into ticks, the arithmetic operators work
 * on ticks directly, and the accessors divide them back. Because the count is the only state,
 * comparing and copying spans costs no more than doing so with an integer.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A signed length of time in 100-nanosecond ticks.
class TimeSpan {
  public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMinute = 600000000;
    static constexpr int64_t TicksPerHour = 36000000000;
    static constexpr int64_t TicksPerDay = 864000000000;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer is not silently taken as a duration in ticks.
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Widening to 64 bits before multiplying matters: in 32-bit int, hours * 3600 would overflow
    // from 596524 hours up.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_((int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * TicksPerSecond) {}
    // The argument count picks the meaning of the first number: TimeSpan(1, 2, 3) starts with
    // hours, while TimeSpan(1, 2, 3, 4) starts with days. Fields need not be in their usual range;
    // 90 minutes simply carries into the total.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(((int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                  milliseconds) *
                 TicksPerMillisecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // The From* forms round to the nearest millisecond, as the platform's do.
    // They throw std::overflow_error for a value that does not fit and
    // std::invalid_argument for NaN.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // These accessors give one field of the split-up span, not the whole length. For 90 minutes
    // Hours is 1 and Minutes is 30. Division truncates toward zero, so for -90 minutes they are -1
    // and -30, both carrying the sign.
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    // The Total* forms give the whole length in one unit with its fraction: 90 minutes is 1.5
    // here, where Hours gives 1.
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        ticks_ += other.ticks_;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        ticks_ -= other.ticks_;
        return *this;
    }
    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
    constexpr bool operator==(const TimeSpan&) const = default;
    // Orders by signed ticks, so a negative span sorts below zero whatever its length.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the platform's constant form.
    std::string ToString() const;

  private:
    int64_t ticks_ = 0;
};

}  // namespace engine
