#pragma once

#include <cstdint>

// The proleptic Gregorian calendar as day numbers: day 0 is 0001-01-01. The one
// place that turns dates into days and back (dates, their texts and formats).
namespace engine::Calendar {

struct Date {
    int year;
    int month;      // 1 to 12
    int day;        // 1 to 31
    int dayOfYear;  // 0-based
};

// The date of a day number (0 or more).
Date FromDayNumber(int64_t days);

// The day number of a date; the month must be 1 to 12 (the day is not checked).
int64_t ToDayNumber(int year, int month, int day);

// The days before each month of a year, and the year's length at index 12.
const int* DaysToMonth(bool leapYear);

// Sunday 0 to Saturday 6 (0001-01-01 was a Monday).
inline int DayOfWeek(int64_t days) {
    return static_cast<int>((days + 1) % 7);
}

}  // namespace engine::Calendar
