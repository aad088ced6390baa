/*
 * Pins down the exact text that composite, number and time formatting produce, and the exceptions
 * raised for formats that cannot be used. Most tests walk a table of inputs and wanted texts and
 * check with EXPECT macros, so a bad row is reported without hiding the rows after it. The
 * composite tests go through FormatArg, which carries a value's kind and integer width along with
 * it, while the number and time tables call the formatters directly. A change to rounding or
 * padding can therefore show up in both places.
 */
#include "foundation/util/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "foundation/util/Exceptions.h"
#include "foundation/util/NumberFormat.h"
#include "foundation/util/TimeFormat.h"

namespace {

TEST(TextFormat, CompositeItems) {
    struct {
        std::string format;
        std::vector<FormatArg> args;
        std::string want;
    } cases[] = {
        {"{0} - {1} (Ref:{2}) ({3})", {"Ostrel", "1.2.0", "abc", 7}, "Ostrel - 1.2.0 (Ref:abc) (7)"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{0:F1}", {2.25}, "2.3"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:D2}", {5}, "05"},
        {"{{0}} {0}", {3}, "{0} 3"},
        {"}}{{", {}, "}{"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,6:F2}]", {1.5}, "[  1.50]"},
        {"[{0,2}]", {"long"}, "[long]"},
        {"{0}", {nullptr}, ""},
        {"{0} {1}", {true, false}, "True False"},
        {"{0}", {'x'}, "x"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:P0}", {0.25}, "25 %"},
        {"no items", {}, "no items"},
        {"{0:0.0}", {3.14159}, "3.1"},
        {"{0:{{}}}", {1}, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TextFormat::Format(c.format, c.args), c.want);
    }
}

TEST(TextFormat, VariadicArguments) {
    EXPECT_EQ(TextFormat::Format("{0}/{1} {2}", 3, std::string("x"), 1.5f), "3/x 1.5");
    // The largest 64-bit unsigned value has to stay in the unsigned member of FormatArg; read as a
    // signed number it would print as -1.
    EXPECT_EQ(TextFormat::Format("{0}", std::uint64_t{18446744073709551615u}), "18446744073709551615");
}

// Both arguments exist, so these rows fail for their syntax and not for a missing argument. "{-1}"
// counts as malformed text, not as an index out of range, and "{0:F{1}}" shows that items do not
// nest.
TEST(TextFormat, MalformedTextsThrow) {
    const std::string malformed[] = {"{", "}", "{0", "{a}", "{0,}", "{0,x}", "{-1}", "a } b", "{0:F{1}}"};
    for (const auto& format : malformed) {
        SCOPED_TRACE(format);
        try {
            TextFormat::Format(format, {1, 2});
            // Without this a call that returns normally would pass unnoticed, since the message
            // check sits in the catch block.
            ADD_FAILURE() << "no exception";
        } catch (const Halvorn::FormatException& e) {
            EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
        }
        // The preset text proves that a failed TryFormat leaves the caller's string untouched,
        // even for "a } b", where valid text comes before the error.
        std::string result = "kept";
        EXPECT_FALSE(TextFormat::TryFormat(format, {1, 2}, result));
        EXPECT_EQ(result, "kept");
    }
}

// "{0}" is valid and "{2}" is well formed, but two arguments allow indexes 0 and 1 only, so the
// message differs from the one for malformed text.
TEST(TextFormat, IndexPastTheArgumentsThrows) {
    try {
        TextFormat::Format("{0} {2}", {1, 2});
        ADD_FAILURE() << "no exception";
    } catch (const Halvorn::FormatException& e) {
        EXPECT_STREQ(e.what(),
                     "Index (zero based) must be greater than or equal to zero and less than the size of the "
                     "argument list.");
    }
}

// The precision of D counts digits without the sign, so -7 with D3 gives -007. G rounds halves
// away from zero: 12355 with G4 is 1.2355E+04 and becomes 1.236E+04. In custom patterns a second
// section replaces the minus sign with its own text, a third one serves zero, "#" drops a lone
// zero and "%" multiplies by 100.
TEST(NumberFormat, Integers) {
    struct {
        std::int64_t value;
        std::string format;
        std::string want;
    } cases[] = {
        {0, "", "0"},
        {-42, "", "-42"},
        {7, "D2", "07"},
        {-7, "D3", "-007"},
        {12345, "D2", "12345"},
        {1234567, "N0", "1,234,567"},
        {-1234, "N", "-1,234.00"},
        {999, "N0", "999"},
        {1000, "N1", "1,000.0"},
        {5, "F1", "5.0"},
        {5, "F", "5.00"},
        {1, "P0", "100 %"},
        {0, "P1", "0.0 %"},
        {-1, "X", "FFFFFFFF"},
        {255, "x", "ff"},
        {10, "X4", "000A"},
        {12345, "G3", "1.23E+04"},
        {12355, "G4", "1.236E+04"},
        {123, "G5", "123"},
        {1234, "#,##0", "1,234"},
        {7, "000", "007"},
        {-7, "0;(0)", "(7)"},
        {0, "0;(0);zero", "zero"},
        {0, "#", ""},
        {42, "0.00", "42.00"},
        {3, "0'x'", "3x"},
        {50, "0%", "5000%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.format);
        EXPECT_EQ(NumberFormat::FormatInteger(c.value, c.format), c.want);
    }
}

// Hexadecimal output shows the two's complement at the given bit width, so -1 yields one F for
// every four bits.
TEST(NumberFormat, IntegerWidthsAndLimits) {
    EXPECT_EQ(NumberFormat::FormatInteger(-1, "X", 64), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(NumberFormat::FormatInteger(-1, "X", 16), "FFFF");
    // The magnitude of this value does not fit a signed 64-bit integer, so a formatter that simply
    // negated it would overflow.
    EXPECT_EQ(NumberFormat::FormatInteger(std::numeric_limits<std::int64_t>::min(), "N0", 64),
              "-9,223,372,036,854,775,808");
    // FormatArg records sizeof(T) * 8 as the width when it widens an integer to 64 bits; without
    // that, a short of -1 would print sixteen digits instead of four.
    EXPECT_EQ(FormatArg(short{-1}).ToString("X"), "FFFF");
    EXPECT_EQ(FormatArg(std::int64_t{-1}).ToString("x"), "ffffffffffffffff");
}

// Halves round away from zero, judged on the exact stored value. A carry may add a digit, as when
// 9.999 with F1 becomes 10.0, and a negative that rounds to zero loses its sign. With no format,
// 123456789012345 and 0.0001 stay plain while 1e15 and 1e-5 switch to an exponent. NaN and the
// infinities ignore the format, and 1e21 with F0 needs more digits than a 64-bit integer holds.
TEST(NumberFormat, Doubles) {
    struct {
        double value;
        std::string format;
        std::string want;
    } cases[] = {
        {0.0, "", "0"},
        {-0.0, "", "0"},
        {1.5, "", "1.5"},
        {0.1, "", "0.1"},
        {1.0 / 3, "", "0.3333333333333333"},
        {100.0, "", "100"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {1e-5, "", "1E-05"},
        {0.0001, "", "0.0001"},
        {-2.5e-7, "", "-2.5E-07"},
        {2.25, "F1", "2.3"},
        {2.35, "F1", "2.4"},    // stored as 2.35000000000000008882
        {2.45, "F1", "2.5"},    // stored as 2.45000000000000017763
        {1.005, "F2", "1.00"},  // stored as 1.00499999999999989342: rounds by the exact value
        {0.125, "F2", "0.13"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {-0.4, "F0", "0"},
        {1234.5, "F", "1234.50"},
        {0.999, "F2", "1.00"},
        {9.999, "F1", "10.0"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N0", "-1,235"},
        {0.5, "N0", "1"},
        {0.125, "P1", "12.5 %"},
        {0.12345, "P", "12.35 %"},
        {1.0, "P0", "100 %"},
        {123.456, "G4", "123.5"},
        {123456.0, "G4", "1.235E+05"},
        {0.000012345, "G3", "1.23E-05"},
        {1.0, "G3", "1"},
        {12.3456, "0.00", "12.35"},
        {12.3, "0.##", "12.3"},
        {12.0, "0.##", "12"},
        {0.5, "#.#", ".5"},
        {1234567.5, "#,##0.0", "1,234,567.5"},
        {-3.14159, "0.0", "-3.1"},
        {0.256, "0%", "26%"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {std::numeric_limits<double>::infinity(), "", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "N0", "-Infinity"},
        {1e21, "F0", "1" + std::string(21, '0')},
        {1e21, "", "1E+21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format + " of " + std::to_string(c.value));
        EXPECT_EQ(NumberFormat::FormatDouble(c.value, c.format), c.want);
    }
}

// Widened to double, 0.1f is about 0.10000000149, so the digits must be chosen for float precision
// to give 0.1. The switch to an exponent also comes earlier than for doubles: 1234567 is plain,
// 1e7 is not.
TEST(NumberFormat, FloatsUseTheirOwnShortestForm) {
    EXPECT_EQ(NumberFormat::FormatFloat(0.1f, ""), "0.1");
    EXPECT_EQ(NumberFormat::FormatFloat(1e7f, ""), "1E+07");
    EXPECT_EQ(NumberFormat::FormatFloat(1234567.0f, ""), "1234567");
    EXPECT_EQ(NumberFormat::FormatFloat(2.5f, "F1"), "2.5");
    EXPECT_EQ(FormatArg(0.3f).ToString(), "0.3");
}

// D and X take integers only, so a double with either one throws just as an unknown letter does.
TEST(NumberFormat, FormatsANumberCannotTake) {
    const std::string bad[] = {"D", "X2", "Z"};
    for (const auto& format : bad) {
        SCOPED_TRACE(format);
        EXPECT_THROW(NumberFormat::FormatDouble(1.5, format), Halvorn::FormatException);
    }
    EXPECT_THROW(NumberFormat::FormatInteger(1, "Q"), Halvorn::FormatException);
}

// Custom places show one component, not a total: 26 hours with "hh" gives 02. Fractions are cut,
// not rounded, so 0.123 s with "ff" gives 12. F drops trailing zeros but not the escaped dot
// before it, which is why a whole second gives "1.".
TEST(TimeFormat, Spans) {
    const std::int64_t second = TimeFormat::TicksPerSecond;
    const std::int64_t minute = TimeFormat::TicksPerMinute;
    const std::int64_t hour = TimeFormat::TicksPerHour;
    const std::int64_t day = TimeFormat::TicksPerDay;
    struct {
        std::int64_t ticks;
        std::string format;
        std::string want;
    } cases[] = {
        {5 * minute, "", "00:05:00"},
        {day + 2 * hour + 3 * minute + 4 * second, "c", "1.02:03:04"},
        {-(90 * second), "c", "-00:01:30"},
        {second + 5'000'000, "c", "00:00:01.5000000"},
        {hour + 2 * minute + 3 * second + 5'000'000, "g", "1:02:03.5"},
        {day + hour, "G", "1:01:00:00.0000000"},
        {3 * hour + 4 * minute + 5 * second, "hh\\:mm\\:ss", "03:04:05"},
        {26 * hour + 4 * minute, "hh\\:mm", "02:04"},
        {65 * second, "mm\\:ss", "01:05"},
        {65 * second, "mm:ss", "01:05"},
        {65 * second, "m\\:ss", "1:05"},
        {2 * day + 3 * hour, "d'd 'h'h'", "2d 3h"},
        {2 * day + 3 * hour, "%d", "2"},
        {second + 1'230'000, "s\\.ff", "1.12"},
        {second + 1'200'000, "s\\.FFF", "1.12"},
        {second, "s\\.FFF", "1."},
        {-(65 * second), "mm\\:ss", "01:05"},
        {-(65 * second), "\\-mm\\:ss", "-01:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TimeFormat::FormatTimeSpan(c.ticks, c.format), c.want);
    }
    // A span's hour place is at most two letters wide.
    EXPECT_THROW(TimeFormat::FormatTimeSpan(second, "hhh"), Halvorn::FormatException);
}

TEST(TimeFormat, Instants) {
    // Thursday 2026-03-05 14:07:09.123
    const std::int64_t t = TimeFormat::DateTimeTicks(2026, 3, 5, 14, 7, 9, 123);
    // A lone letter picks a standard format, while longer texts are custom patterns: "d" is the
    // whole date, but the d in "d/M/y" is the day number. "ss.FFFF" takes 1230 from the fraction
    // and trims it to 123.
    struct {
        std::string format;
        std::string want;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2026-03-05 14:07:09"},
        {"", "03/05/2026 14:07:09"},
        {"d", "03/05/2026"},
        {"D", "Thursday, 05 March 2026"},
        {"t", "14:07"},
        {"T", "14:07:09"},
        {"s", "2026-03-05T14:07:09"},
        {"u", "2026-03-05 14:07:09Z"},
        {"R", "Thu, 05 Mar 2026 14:07:09 GMT"},
        {"M", "March 05"},
        {"Y", "2026 March"},
        {"mm:ss", "07:09"},
        {"hh:mm tt", "02:07 PM"},
        {"h t", "2 P"},
        {"dd MMM yy", "05 Mar 26"},
        {"d/M/y", "5/3/26"},
        {"HH:mm:ss.fff", "14:07:09.123"},
        {"ss.FFFF", "09.123"},
        {"dddd 'at' H", "Thursday at 14"},
        {"yyyy\\-MM", "2026-03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TimeFormat::FormatDateTime(t, c.format), c.want);
    }
}

// Covers the first and last days of the four-digit years, a leap day in a century year divisible
// by 400, and the end of a leap year.
TEST(TimeFormat, CalendarEdges) {
    struct {
        int year, month, day;
        std::string want;
    } cases[] = {
        {1, 1, 1, "0001-01-01 Monday"},      {1970, 1, 1, "1970-01-01 Thursday"},
        {2000, 2, 29, "2000-02-29 Tuesday"}, {2024, 12, 31, "2024-12-31 Tuesday"},
        {9999, 12, 31, "9999-12-31 Friday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        // Goes from date to ticks and back, so both directions of the day count and the weekday
        // are checked together.
        EXPECT_EQ(
            TimeFormat::FormatDateTime(TimeFormat::DateTimeTicks(c.year, c.month, c.day), "yyyy-MM-dd dddd"),
            c.want);
    }
}

// The same ticks print the same clock time under every kind; only the suffix changes, and an
// unspecified kind has none.
TEST(TimeFormat, KindAndOffset) {
    const std::int64_t t = TimeFormat::DateTimeTicks(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(TimeFormat::FormatDateTime(t, "o", TimeFormat::Kind::Utc), "2026-01-02T03:04:05.0000000Z");
    EXPECT_EQ(TimeFormat::FormatDateTime(t, "o", TimeFormat::Kind::Local, 90),
              "2026-01-02T03:04:05.0000000+01:30");
    EXPECT_EQ(TimeFormat::FormatDateTime(t, "o"), "2026-01-02T03:04:05.0000000");
    EXPECT_EQ(TimeFormat::FormatDateTime(t, "zzz", TimeFormat::Kind::Local, -300), "-05:00");
}

TEST(TextFormat, TimeArguments) {
    const auto span =
        FormatArg::TimeSpanTicks(3 * TimeFormat::TicksPerHour + 25 * TimeFormat::TicksPerSecond);
    // The first colon ends the index and the later ones belong to the span pattern; their
    // backslashes make them literals.
    EXPECT_EQ(TextFormat::Format("{0:hh\\:mm\\:ss} left", {span}), "03:00:25 left");
    EXPECT_EQ(TextFormat::Format("{0}", {span}), "03:00:25");
    // The timer label's default: minutes and seconds components, whole hours not shown.
    const auto left = FormatArg::TimeSpanTicks(2457 * TimeFormat::TicksPerSecond / 10);
    // The span is 245.7 seconds, that is 4 minutes and 5.7 seconds, and the tenths are dropped.
    // The percent sign marks a one-letter custom pattern and writes nothing itself.
    EXPECT_EQ(TextFormat::Format("{1:%m}m {1:%s}s", {0, left}), "4m 5s");
    const auto when = FormatArg::DateTimeTicks(TimeFormat::DateTimeTicks(2026, 12, 26, 7, 43, 0));
    EXPECT_EQ(TextFormat::Format("[{0:yyyy-MM-dd HH:mm:ss}]", {when}), "[2026-12-26 07:43:00]");
}

}  // namespace

namespace {

enum class Tint { Red = 1, Blue = 2 };
enum class Unregistered { A = 3 };

TEST(TextFormat, EngineTimeAndEnumArguments) {
    // Registration has to come before the formatting below, because FormatArg looks up the member
    // name when it is constructed. The value 9 has no member and Unregistered has no names, so
    // both fall back to numbers.
    engine::ReflectEnum<Tint>("Tint").Value("Red", Tint::Red).Value("Blue", Tint::Blue);
    EXPECT_EQ(TextFormat::Format("{0} {1} {2}", Tint::Blue, static_cast<Tint>(9), Unregistered::A),
              "Blue 9 3");
    EXPECT_EQ(TextFormat::Format("{0:mm\\:ss}", engine::TimeSpan(0, 2, 5)), "02:05");
    // The converter has to carry the UTC kind over from the engine type, or K would not write Z.
    const engine::DateTime utc(2026, 12, 26, 9, 5, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(TextFormat::Format("{0:HH:mm K}", utc), "09:05 Z");
}

}  // namespace
