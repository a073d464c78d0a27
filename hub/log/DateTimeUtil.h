#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The date texts of the log files' names and lines, and the day and hour comparisons. Every operation
// takes the time as it is given, with no time-zone conversion: callers pass UTC, the "Local" in the
// names notwithstanding. Fields are zero-padded decimal digits of the Gregorian calendar.
class DateTimeUtil {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The calendar fields of a time, down to the millisecond.
    struct Fields {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
    };
    static Fields Split(TimePoint dt);

    static std::string LocalYearMonth(TimePoint dt);         // "yy-MM"
    static std::string LocalYearMonthDay(TimePoint dt);      // "yyyy-MM-dd"
    static std::string LocalYearMonthDayHour(TimePoint dt);  // "yyyy-MM-dd-HH"
    static std::string LocalDetailedTime(TimePoint dt);      // "yy-MM-dd HH:mm:ss.fff"
    static std::string LocalDayHour(TimePoint dt);           // "dd_HH"
    // `LocalDetailedTime` appended to `out`, for writers that reuse one buffer.
    static void AppendDetailedTime(TimePoint dt, std::string& out);

    static bool MatchLocalYearMonthDay(TimePoint dt1, TimePoint dt2);
    static bool MatchLocalYearMonthDayHour(TimePoint dt1, TimePoint dt2);

    // Midnight of an exact "yyyy-MM-dd" (four, two and two digits, a real calendar day); none otherwise.
    static std::optional<TimePoint> ParseYearMonthDay(std::string_view text);
};

}  // namespace bingo
