/*
 * Checks DateTime against fixed tick counts, zone rules and texts, and with it TimeSpan,
 * SystemClock and Stopwatch. Tests whose results depend on the zone first create a ScopedTimeZone,
 * which changes the process-wide TZ variable and puts it back at the end of its scope, so they
 * give the same results on any machine. DateTime equality ignores the kind, so where the kind
 * matters it is compared separately. Table rows run under SCOPED_TRACE so that a failure tells
 * which one it was.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/time/LocalTimeZone.h"
#include "engine/time/Stopwatch.h"
#include "engine/time/SystemClock.h"

namespace engine {
namespace {

// Sets TZ to a POSIX rule (no zone database needed) for one test.
class ScopedTimeZone {
  public:
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // survive the change. Reload comes after it, so that conversions follow the new rule.
    explicit ScopedTimeZone(const char* rule) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", rule, 1);
        LocalTimeZone::Reload();
    }
    // Restores the earlier value, or removes the variable if there was none, and reloads so that
    // the next test does not run with this rule.
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        LocalTimeZone::Reload();
    }

  private:
    // Empty when TZ was not set at all, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

// POSIX offsets count west of Greenwich as positive, so CET-1 is UTC+1. Summer time, one hour
// more, runs from the last Sunday of March to the last Sunday of October, ending at 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// Five hours behind UTC, with summer time from the second Sunday of March to the first Sunday of
// November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// February 29, 2000 and March 1, 1900 are both day 60 of their year, which holds only if 2000 has
// a leap day and 1900 has none. The last row ends 9999 ticks before MaxTicks, as the constructor
// goes no finer than a millisecond.
TEST(DateTime, CalendarFieldsFromTicks) {
    struct Row {
        int year, month, day, hour, minute, second, ms;
        int64_t ticks;
        int dayOfWeek;
        int dayOfYear;
    };
    const Row rows[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000, 4, 1},
        {2000, 2, 29, 12, 0, 0, 0, 630874224000000000, 2, 60},
        {2001, 1, 1, 0, 0, 0, 0, 631139040000000000, 1, 1},
        {1900, 3, 1, 0, 0, 0, 0, 599317056000000000, 4, 60},
        {2026, 12, 26, 7, 46, 11, 250, 639338679712500000, 6, 360},
        {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, 5, 365},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day));
        const DateTime d(r.year, r.month, r.day, r.hour, r.minute, r.second, r.ms);
        EXPECT_EQ(d.Ticks(), r.ticks);
        const DateTime back(r.ticks);
        EXPECT_EQ(back.Year(), r.year);
        EXPECT_EQ(back.Month(), r.month);
        EXPECT_EQ(back.Day(), r.day);
        EXPECT_EQ(back.Hour(), r.hour);
        EXPECT_EQ(back.Minute(), r.minute);
        EXPECT_EQ(back.Second(), r.second);
        EXPECT_EQ(back.Millisecond(), r.ms);
        EXPECT_EQ(back.DayOfWeek(), r.dayOfWeek);
        EXPECT_EQ(back.DayOfYear(), r.dayOfYear);
    }
}

// Most cases lie one step outside a limit. Hour 24 is refused and not read as the next midnight,
// and arithmetic past either end throws instead of clamping.
TEST(DateTime, InvalidDatesAndRangesThrow) {
    EXPECT_THROW(DateTime(2001, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
}

TEST(DateTime, ArithmeticAndDifference) {
    // January 31 in a leap year: one month later has to be cut to February 29, and in 2025 to
    // February 28.
    const DateTime start(2024, 1, 31, 10, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0)) << "clamped to the month's last day";
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(start.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 10, 0, 0));
    // The comparisons above would pass with a lost kind, so it is checked by itself.
    EXPECT_EQ(start.AddMonths(1).Kind(), DateTimeKind::Utc);
    // One and a half days are 36 hours: January 31 10:00 becomes February 1 22:00.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    // Seconds are rounded to whole milliseconds, as the platform does.
    EXPECT_EQ(start.AddSeconds(0.0004).Ticks(), start.Ticks());
    // 0.6 ms rounds up to a whole one, whereas the 0.4 ms above vanishes. The negative case
    // mirrors it.
    EXPECT_EQ(start.AddSeconds(0.0006).Ticks(), start.Ticks() + TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(start.AddSeconds(-0.0006).Ticks(), start.Ticks() - TimeSpan::TicksPerMillisecond);
    // One day, 2 hours, 3 minutes and 4 seconds: 86400 + 7200 + 180 + 4 = 93784 seconds, ending on
    // February 1 at 12:03:04.
    const DateTime later = start + TimeSpan(1, 2, 3, 4);
    EXPECT_EQ((later - start).TotalSeconds(), 93784.0);
    EXPECT_EQ((start - later).Ticks(), -(later - start).Ticks());
    EXPECT_EQ(later - TimeSpan(1, 2, 3, 4), start);
    EXPECT_TRUE(start < later);
    // Comparison looks at the ticks only.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_EQ(later.Date(), DateTime(2024, 2, 1));
    EXPECT_EQ(later.TimeOfDay(), TimeSpan(12, 3, 4));
}

TEST(DateTime, LocalConversionFollowsTheDeviceZone) {
    ScopedTimeZone zone(kBerlin);
    struct Row {
        DateTime utc;
        DateTime local;
    };
    // A winter row at one hour, a summer row at two, and one where the conversion crosses into the
    // next year.
    const Row rows[] = {
        {DateTime(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 1, 15, 13, 0, 0)},
        {DateTime(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc), DateTime(2026, 7, 15, 14, 0, 0)},
        {DateTime(2026, 12, 31, 23, 30, 0, 0, DateTimeKind::Utc), DateTime(2027, 1, 1, 0, 30, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.utc.ToRoundTripString());
        const DateTime local = r.utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local, r.local);
        const DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(back, r.utc);
        // Unspecified counts as local going to universal and as universal going to local.
        EXPECT_EQ(DateTime::SpecifyKind(r.local, DateTimeKind::Unspecified).ToUniversalTime(), r.utc);
        EXPECT_EQ(DateTime::SpecifyKind(r.utc, DateTimeKind::Unspecified).ToLocalTime(), r.local);
    }
    // MaxValue is Unspecified and so taken as universal; Berlin's extra hour would pass the end of
    // the range.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue()) << "clamped, not thrown";
}

TEST(DateTime, BinaryFormRoundTrips) {
    ScopedTimeZone zone(kBerlin);
    // The added 4567 ticks are finer than a millisecond and show that the binary form keeps full
    // precision. The July date puts Berlin two hours ahead of UTC, which the last layout check
    // below subtracts.
    const int64_t ticks = DateTime(2026, 7, 1, 9, 15, 30, 123).Ticks() + 4567;
    struct Row {
        DateTimeKind kind;
        bool localBit;
    };
    const Row rows[] = {
        {DateTimeKind::Unspecified, false}, {DateTimeKind::Utc, false}, {DateTimeKind::Local, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.kind));
        const DateTime value(ticks, r.kind);
        const int64_t binary = value.ToBinary();
        // The local flag is the sign bit, so exactly the local row must be negative.
        EXPECT_EQ(binary < 0, r.localBit);
        const DateTime back = DateTime::FromBinary(binary);
        EXPECT_EQ(back.Ticks(), ticks);
        EXPECT_EQ(back.Kind(), r.kind);
    }
    // The platform's exact bit layout: ticks below, kind in the top two bits.
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToBinary(), ticks | 0x4000000000000000ll);
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Unspecified).ToBinary(), ticks);
    EXPECT_EQ(static_cast<uint64_t>(DateTime(ticks, DateTimeKind::Local).ToBinary()),
              static_cast<uint64_t>(ticks - 2 * TimeSpan::TicksPerHour) | 0x8000000000000000ull)
        << "a local time is stored as universal ticks";
    // All 62 tick bits set and no kind bits: a count far above MaxTicks, which must be refused.
    EXPECT_THROW(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFll), std::invalid_argument);
}

TEST(DateTime, LocalBinaryReadsBackAsTheSameInstantInAnotherZone) {
    int64_t binary = 0;
    DateTime utc;
    {
        // The inner block ends before New York is set, so TZ is restored first and the two scopes
        // do not overlap.
        ScopedTimeZone zone(kBerlin);
        const DateTime local(2026, 3, 1, 18, 0, 0, 0, DateTimeKind::Local);
        utc = local.ToUniversalTime();
        binary = local.ToBinary();
    }
    ScopedTimeZone zone(kNewYork);
    const DateTime read = DateTime::FromBinary(binary);
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    // On March 1 neither zone is on summer time: 18:00 in Berlin is 17:00 UTC, which is 12:00 in
    // New York.
    EXPECT_EQ(read, DateTime(2026, 3, 1, 12, 0, 0));
    EXPECT_EQ(read.ToUniversalTime(), utc);
}

// The first row adds one tick to 250 ms, so the fraction must read 2500001. Both local rows are
// printed with the offset of their own date, and each text must parse back to the same ticks and
// kind.
TEST(DateTime, RoundTripTextForm) {
    ScopedTimeZone zone(kBerlin);
    struct Row {
        DateTime value;
        std::string text;
    };
    const Row rows[] = {
        {DateTime(DateTime(2026, 12, 26, 7, 46, 11, 250).Ticks() + 1, DateTimeKind::Utc),
         "2026-12-26T07:46:11.2500001Z"},
        {DateTime(2026, 7, 1, 9, 0, 0, 0, DateTimeKind::Local), "2026-07-01T09:00:00.0000000+02:00"},
        {DateTime(2026, 1, 1, 9, 0, 0, 0, DateTimeKind::Local), "2026-01-01T09:00:00.0000000+01:00"},
        {DateTime(1, 1, 1), "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(r.value.ToRoundTripString(), r.text);
        const auto parsed = DateTime::ParseRoundTrip(r.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->Ticks(), r.value.Ticks());
        EXPECT_EQ(parsed->Kind(), r.value.Kind());
    }
}

TEST(DateTime, ParsesShorterIsoFormsAndRejectsTheRest) {
    ScopedTimeZone zone(kBerlin);
    struct Row {
        const char* text;
        // Empty for texts that must be refused; the row's kind is not looked at then.
        std::optional<DateTime> want;
        DateTimeKind kind;
    };
    const Row rows[] = {
        {"2026-12-26", DateTime(2026, 12, 26), DateTimeKind::Unspecified},
        {"2026-12-26T07:46", DateTime(2026, 12, 26, 7, 46, 0), DateTimeKind::Unspecified},
        {"2026-12-26T07:46:11", DateTime(2026, 12, 26, 7, 46, 11), DateTimeKind::Unspecified},
        {"2026-12-26T07:46:11.5Z", DateTime(2026, 12, 26, 7, 46, 11, 500), DateTimeKind::Utc},
        {"2026-12-26T07:46:11-05:00", DateTime(2026, 12, 26, 13, 46, 11), DateTimeKind::Local},
        {"", std::nullopt, DateTimeKind::Unspecified},
        {"2026-13-01", std::nullopt, DateTimeKind::Unspecified},
        {"2026-02-30", std::nullopt, DateTimeKind::Unspecified},
        {"2026-12-26T25:00", std::nullopt, DateTimeKind::Unspecified},
        {"2026-12-26T07:46:11.", std::nullopt, DateTimeKind::Unspecified},
        {"2026-12-26T07:46:11.12345678", std::nullopt, DateTimeKind::Unspecified},
        {"2026-12-26T07:46:11Zjunk", std::nullopt, DateTimeKind::Unspecified},
        {"26-12-2026", std::nullopt, DateTimeKind::Unspecified},
        {"2026-12-26T07:46:11+5:00", std::nullopt, DateTimeKind::Unspecified},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const auto parsed = DateTime::ParseRoundTrip(r.text);
        // Must stop the test on a mismatch, since the lines below read both optionals once the
        // text has parsed.
        ASSERT_EQ(parsed.has_value(), r.want.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *r.want);
            EXPECT_EQ(parsed->Kind(), r.kind);
        }
    }
}

TEST(TimeSpan, ConversionsAndText) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0) << "rounded to whole milliseconds";
    EXPECT_EQ(TimeSpan::FromSeconds(0.0006).Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromMinutes(2).TotalSeconds(), 120.0);
    EXPECT_EQ(TimeSpan::FromHours(-1).TotalMilliseconds(), -3600000.0);
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(1, 0, 0, 0));
    // Too many days for 64-bit ticks gives overflow_error, while NaN gives invalid_argument;
    // DateTime's own additions throw out_of_range for both.
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);

    const TimeSpan span(3, 4, 5, 6, 7);
    EXPECT_EQ(span.Days(), 3);
    EXPECT_EQ(span.Hours(), 4);
    EXPECT_EQ(span.Minutes(), 5);
    EXPECT_EQ(span.Seconds(), 6);
    EXPECT_EQ(span.Milliseconds(), 7);

    struct Row {
        TimeSpan span;
        const char* text;
    };
    // Covers the day part and the seven-digit fraction, which show up only when not zero, and the
    // minus sign. INT64_MIN has no positive counterpart in 64 bits, so its text cannot be made by
    // simply negating it.
    const Row rows[] = {
        {TimeSpan(), "00:00:00"},          {TimeSpan(1, 2, 3), "01:02:03"},
        {span, "3.04:05:06.0070000"},      {-TimeSpan(0, 0, 0, 1, 500), "-00:00:01.5000000"},
        {TimeSpan(1), "00:00:00.0000001"}, {TimeSpan(INT64_MIN), "-10675199.02:48:05.4775808"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(r.span.ToString(), r.text);
    }
}

TEST(SystemClock, OverrideDrivesNowAndStopwatches) {
    const DateTime pinned(2026, 12, 26, 8, 0, 0, 0, DateTimeKind::Utc);
    {
        // While the override lives, time moves only through Advance, so the elapsed values can be
        // compared exactly.
        ScopedClockOverride clock(pinned, 1000);
        EXPECT_EQ(DateTime::UtcNow(), pinned);
        EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
        Stopwatch watch = Stopwatch::StartNew();
        clock.Advance(TimeSpan::FromSeconds(2.5));
        EXPECT_EQ(DateTime::UtcNow(), pinned.AddSeconds(2.5));
        EXPECT_EQ(watch.ElapsedMilliseconds(), 2500);
        watch.Stop();
        clock.Advance(TimeSpan::FromSeconds(1));
        EXPECT_EQ(watch.ElapsedMilliseconds(), 2500) << "a stopped watch does not move";
        watch.Start();
        clock.Advance(TimeSpan::FromSeconds(1));
        // Start resumes without clearing: 2.5 seconds before the stop plus 1 after it. The second
        // that passed while stopped is not counted.
        EXPECT_EQ(watch.ElapsedMilliseconds(), 3500);
        watch.Restart();
        EXPECT_EQ(watch.ElapsedTicks(), 0);
        watch.Reset();
        EXPECT_FALSE(watch.IsRunning());
    }
    // The end of the block removed the override, so UtcNow reads the real clock again; only a
    // loose lower bound can be checked.
    EXPECT_FALSE(SystemClock::HasOverride());
    const DateTime real = DateTime::UtcNow();
    EXPECT_GT(real.Year(), 2000);
    SystemClock::Advance(TimeSpan::FromDays(1));  // no override: nothing happens
    EXPECT_FALSE(SystemClock::HasOverride());
}

}  // namespace
}  // namespace engine
