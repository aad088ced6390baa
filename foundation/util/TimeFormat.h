#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Formats spans of time and calendar instants the way the game's texts write
// them (invariant culture). Both take ticks of 100 nanoseconds; instants count
// from 0001-01-01 00:00:00.
//
// Spans: standard "c" (also the empty format), "g" and "G", or custom
// patterns of d, h/hh, m/mm, s/ss, f and F places ("hh\\:mm\\:ss", "mm\\:ss");
// characters that are not places are copied as they are, so "mm:ss" works too.
// A custom pattern shows the span's magnitude; put "\\-" in it to show a sign.
//
// Instants: standard d, D, f, F, g, G (the empty format), M, O, R, s, t, T, u,
// Y, or custom patterns ("yyyy-MM-dd HH:mm:ss", "dd MMM", "hh:mm tt").
class TimeFormat {
  public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    enum class Kind { Unspecified, Utc, Local };

    static std::string FormatTimeSpan(std::int64_t ticks, std::string_view format);
    // offsetMinutes is the zone offset shown by "z" places and by "K" of a
    // local instant.
    static std::string FormatDateTime(std::int64_t ticks, std::string_view format,
                                      Kind kind = Kind::Unspecified, int offsetMinutes = 0);

    // Ticks of a calendar instant (month 1-12, day 1-31); no range checks.
    static std::int64_t DateTimeTicks(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0, int millisecond = 0);
};
