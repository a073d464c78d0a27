/*
 * Turns calendar fields into a system clock time point by adding the time of day to midnight of
 * the date.
 */
#pragma once

#include <chrono>

namespace bingo::testing {

// A UTC time by its calendar fields, e.g. Utc(2026, 12, 18, 9, 15, 2, 347).
inline std::chrono::system_clock::time_point Utc(int year, unsigned month, unsigned day, int hour = 0,
                                                 int minute = 0, int second = 0, int millisecond = 0) {
    using namespace std::chrono;
    // The parts are summed without a range check, so hour 24 lands on midnight of the next day.
    return sys_days(
               year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day))) +
           hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond);
}

}  // namespace bingo::testing
