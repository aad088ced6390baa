/*
 * Converts between dates and day numbers by counting whole 400-, 100-, 4- and 1-year cycles, with
 * both directions sharing the month tables.
 */
#include "engine/time/Calendar.h"

namespace engine::Calendar {
namespace {

constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

bool IsLeap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

}  // namespace

const int* DaysToMonth(bool leapYear) {
    return leapYear ? kDaysToMonth366 : kDaysToMonth365;
}

Date FromDayNumber(int64_t days) {
    int64_t n = days;
    const int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year cycle (n = 146096) divides to 4, one century too many, so it is
    // put back into the fourth.
    if (y100 == 4)
        y100 = 3;
    n -= y100 * 36524;
    const int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4)
        y1 = 3;
    n -= y1 * 365;
    Date date{};
    date.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    date.dayOfYear = static_cast<int>(n);
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* before = DaysToMonth(leap);
    // Months have under 32 days, so this first guess is never too late: n = 59 in a common year
    // starts at 2 and moves on to 3, March 1.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= before[m]) ++m;
    date.month = m;
    date.day = static_cast<int>(n - before[m - 1] + 1);
    return date;
}

int64_t ToDayNumber(int year, int month, int day) {
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + DaysToMonth(IsLeap(year))[month - 1] + day - 1;
}

}  // namespace engine::Calendar
