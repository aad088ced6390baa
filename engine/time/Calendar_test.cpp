// Day numbers of the calendar: known dates both ways, leap days and weekdays.
#include "engine/time/Calendar.h"

#include <gtest/gtest.h>

namespace {

// The rows sit where the leap rules matter: February 29 and March 1, 2000 are adjacent because
// 2000 divides by 400, while 1900 has no leap day, so its March 1 is 59 days after January 1.
TEST(CalendarTest, KnownDatesRoundTrip) {
    struct {
        int year, month, day;
        int64_t days;
        int dayOfWeek;
    } cases[] = {
        {1, 1, 1, 0, 1},
        {1970, 1, 1, 719162, 4},
        {2000, 2, 29, 730178, 2},
        {2000, 3, 1, 730179, 3},
        {1900, 3, 1, 693654, 4},
        {2026, 12, 26, 739975, 6},
        {9999, 12, 31, 3652058, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(engine::Calendar::ToDayNumber(c.year, c.month, c.day), c.days);
        const engine::Calendar::Date date = engine::Calendar::FromDayNumber(c.days);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
        EXPECT_EQ(engine::Calendar::DayOfWeek(c.days), c.dayOfWeek);
    }
}

// 2024 is a leap year; 2100 is not, since it divides by 100 but not by 400. The 0-based day 365 of
// 2024 also ends a four-year cycle, where the year division gives 4 and must be cut to 3.
TEST(CalendarTest, EveryDayOfALeapAndACommonYearFollowsTheDayBefore) {
    for (int year : {2024, 2100}) {
        SCOPED_TRACE(year);
        const int64_t first = engine::Calendar::ToDayNumber(year, 1, 1);
        const int64_t next = engine::Calendar::ToDayNumber(year + 1, 1, 1);
        for (int64_t d = first; d < next; ++d)
            EXPECT_EQ(engine::Calendar::FromDayNumber(d).dayOfYear, d - first);
        EXPECT_EQ(next - first, year == 2024 ? 366 : 365);
    }
}

}  // namespace
