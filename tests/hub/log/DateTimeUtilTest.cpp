/*
 * Checks how DateTimeUtil formats, compares and parses calendar times, with inputs built from
 * explicit fields by Utc. The expected strings carry those same fields, so the Local functions
 * must apply no time zone shift of their own.
 */
#include <gtest/gtest.h>

#include "hub/log/DateTimeUtil.h"
#include "tests/hub/log/LogTime.h"

namespace bingo {
namespace {

using testing::Utc;

TEST(DateTimeUtilTest, FormatsZeroPaddedFieldsAsGiven) {
    const auto early = Utc(2026, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(DateTimeUtil::LocalYearMonth(early), "26-01");
    EXPECT_EQ(DateTimeUtil::LocalYearMonthDay(early), "2026-01-02");
    EXPECT_EQ(DateTimeUtil::LocalYearMonthDayHour(early), "2026-01-02-03");
    EXPECT_EQ(DateTimeUtil::LocalDetailedTime(early), "26-01-02 03:04:05.006");
    EXPECT_EQ(DateTimeUtil::LocalDayHour(early), "02_03");

    // The year 2009 shows that a two-digit year keeps its leading zero, and 999 milliseconds must
    // not round up into the next second.
    const auto late = Utc(2009, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(DateTimeUtil::LocalYearMonth(late), "09-12");
    EXPECT_EQ(DateTimeUtil::LocalDetailedTime(late), "09-12-31 23:59:59.999");
    EXPECT_EQ(DateTimeUtil::LocalYearMonthDayHour(late), "2009-12-31-23");
}

TEST(DateTimeUtilTest, MatchesCompareTheCalendarDayAndHour) {
    const auto t = Utc(2026, 12, 18, 9, 59, 59, 999);
    EXPECT_TRUE(DateTimeUtil::MatchLocalYearMonthDayHour(t, Utc(2026, 12, 18, 9)));
    // The two times are one millisecond apart but fall in different hours, so matching goes by
    // calendar fields and not by distance.
    EXPECT_FALSE(DateTimeUtil::MatchLocalYearMonthDayHour(t, Utc(2026, 12, 18, 10)));
    EXPECT_FALSE(DateTimeUtil::MatchLocalYearMonthDayHour(t, Utc(2026, 12, 17, 9, 30)));
    EXPECT_TRUE(DateTimeUtil::MatchLocalYearMonthDay(t, Utc(2026, 12, 18, 23, 59)));
    EXPECT_FALSE(DateTimeUtil::MatchLocalYearMonthDay(t, Utc(2026, 12, 19)));
    EXPECT_FALSE(DateTimeUtil::MatchLocalYearMonthDay(t, Utc(2025, 12, 18, 9)));
}

TEST(DateTimeUtilTest, ParsesOnlyExactCalendarDays) {
    EXPECT_EQ(DateTimeUtil::ParseYearMonthDay("2026-12-18"), Utc(2026, 12, 18));
    EXPECT_EQ(DateTimeUtil::ParseYearMonthDay("2028-02-29"), Utc(2028, 2, 29));
    // The list covers wrong lengths, separators and ranges, and 29 February in a common year. A
    // lenient number parser would accept the sign in "+026".
    for (const char* bad : {"", "2026-12-1", "2026-12-181", "2026/12/18", "2026-13-01", "2026-02-29",
                            "2026-12-00", "20x6-12-18", "+026-12-18", "2026-12-18 ", "logs"}) {
        EXPECT_FALSE(DateTimeUtil::ParseYearMonthDay(bad).has_value()) << bad;
    }
}

TEST(DateTimeUtilTest, ACalendarDayOutsideTheClocksRangeIsNoDay) {
    // The epoch equals a default TimePoint, so failure has to be an empty optional and not a zero
    // time.
    EXPECT_EQ(DateTimeUtil::ParseYearMonthDay("1970-01-01"), DateTimeUtil::TimePoint());
    // A clock that counts nanoseconds in 64 bits spans roughly the years 1677 to 2262. Converting
    // a day beyond that would overflow, so the range must be checked first.
    for (const char* far : {"0000-01-01", "1110-12-11", "9999-12-31"})
        EXPECT_FALSE(DateTimeUtil::ParseYearMonthDay(far).has_value()) << far;
}

}  // namespace
}  // namespace bingo
