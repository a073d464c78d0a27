#include "hub/log/DateTimeUtil.h"

#include <array>

namespace bingo {

namespace {

using namespace std::chrono;

// Appends `value` as exactly `width` decimal digits (the lowest ones).
void AppendDigits(std::string& out, int value, int width) {
    std::array<char, 8> digits{};
    for (int i = width - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits.data(), static_cast<std::size_t>(width));
}

// "yyyy-MM-dd", or "yy-MM-dd" with a two-digit year.
void AppendDate(std::string& out, const DateTimeUtil::Fields& f, int yearWidth) {
    AppendDigits(out, yearWidth == 2 ? ((f.year % 100) + 100) % 100 : f.year, yearWidth);
    out += '-';
    AppendDigits(out, f.month, 2);
    out += '-';
    AppendDigits(out, f.day, 2);
}

sys_days DayOf(DateTimeUtil::TimePoint dt) { return floor<days>(dt); }

sys_time<hours> HourOf(DateTimeUtil::TimePoint dt) { return floor<hours>(dt); }

}  // namespace

DateTimeUtil::Fields DateTimeUtil::Split(TimePoint dt) {
    const sys_days day = DayOf(dt);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> time(floor<milliseconds>(dt) - day);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

std::string DateTimeUtil::LocalYearMonth(TimePoint dt) {
    std::string out;
    AppendDate(out, Split(dt), 2);
    out.resize(5);  // without the day
    return out;
}

std::string DateTimeUtil::LocalYearMonthDay(TimePoint dt) {
    std::string out;
    AppendDate(out, Split(dt), 4);
    return out;
}

std::string DateTimeUtil::LocalYearMonthDayHour(TimePoint dt) {
    std::string out = LocalYearMonthDay(dt);
    out += '-';
    AppendDigits(out, Split(dt).hour, 2);
    return out;
}

std::string DateTimeUtil::LocalDetailedTime(TimePoint dt) {
    std::string out;
    AppendDetailedTime(dt, out);
    return out;
}

void DateTimeUtil::AppendDetailedTime(TimePoint dt, std::string& out) {
    const Fields f = Split(dt);
    AppendDate(out, f, 2);
    out += ' ';
    AppendDigits(out, f.hour, 2);
    out += ':';
    AppendDigits(out, f.minute, 2);
    out += ':';
    AppendDigits(out, f.second, 2);
    out += '.';
    AppendDigits(out, f.millisecond, 3);
}

std::string DateTimeUtil::LocalDayHour(TimePoint dt) {
    const Fields f = Split(dt);
    std::string out;
    AppendDigits(out, f.day, 2);
    out += '_';
    AppendDigits(out, f.hour, 2);
    return out;
}

bool DateTimeUtil::MatchLocalYearMonthDay(TimePoint dt1, TimePoint dt2) { return DayOf(dt1) == DayOf(dt2); }

bool DateTimeUtil::MatchLocalYearMonthDayHour(TimePoint dt1, TimePoint dt2) {
    return HourOf(dt1) == HourOf(dt2);
}

std::optional<DateTimeUtil::TimePoint> DateTimeUtil::ParseYearMonthDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t widths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < widths[i]; ++k) {
            const char c = text[starts[i] + k];
            if (c < '0' || c > '9') return std::nullopt;
            fields[i] = fields[i] * 10 + (c - '0');
        }
    }
    const year_month_day date{year(fields[0]), month(static_cast<unsigned>(fields[1])),
                              day(static_cast<unsigned>(fields[2]))};
    if (!date.ok()) return std::nullopt;
    // A day the clock cannot hold (its ticks cover a few centuries around 1970) is no day of ours;
    // the bounds are compared in days, so that nothing overflows.
    const sys_days midnight(date);
    if (midnight < ceil<days>(TimePoint::min()) || midnight > floor<days>(TimePoint::max()))
        return std::nullopt;
    return TimePoint(midnight);
}

}  // namespace bingo
