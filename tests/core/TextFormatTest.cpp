/*
 * Pins down the text that TextFormat::Format yields for composite formats such as {0:D3}, and the
 * exception types it throws. Tables pair a call with its expected outcome, so a new formatting
 * rule usually needs just one more row. A malformed format or a date at either end of the clock
 * must give std::invalid_argument, while a result that grows too large must give
 * std::length_error.
 */
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/TextFormat.h"

namespace bingo {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

TEST(TextFormatTest, FillsPlaceholders) {
    // Month, day, hour, minute and second are all single digits and the milliseconds have two, so
    // a field that loses its zero padding shows up in the rows below.
    const auto when = sys_days{std::chrono::year{2026} / 3 / 7} + 5h + 4min + 9s + 42ms;
    struct Case {
        std::string expected;
        std::string actual;
    };
    // The calls run while the table is being built, so one that throws ends the whole test instead
    // of failing its own row.
    const Case cases[] = {
        {"a=1 b=two", TextFormat::Format("a={0} b={1}", 1, "two")},
        {"two two", TextFormat::Format("{1} {1}", 0, std::string("two"))},
        {"{x}", TextFormat::Format("{{x}}")},
        {"0.5", TextFormat::Format("{0}", 0.5)},
        {"0.1", TextFormat::Format("{0}", 0.1F)},
        {"12.3", TextFormat::Format("{0:f1}", 12.345)},
        {"3.00", TextFormat::Format("{0:F2}", 3)},
        {"007", TextFormat::Format("{0:D3}", 7)},
        {"-07", TextFormat::Format("{0:d2}", -7)},
        {"-9223372036854775808", TextFormat::Format("{0:D}", INT64_MIN)},
        {"0A", TextFormat::Format("{0:X2}", 10)},
        {"  42", TextFormat::Format("{0,4}", 42)},
        {"42  |", TextFormat::Format("{0,-4}|", 42)},
        {"True False", TextFormat::Format("{0} {1}", true, false)},
        {"2026-03-07", TextFormat::Format("{0:yyyy-MM-dd}", when)},
        {"2026-03-07-05", TextFormat::Format("{0:yyyy-MM-dd-HH}", when)},
        {"26-03-07 05:04:09.042", TextFormat::Format("{0:yy-MM-dd HH:mm:ss.fff}", when)},
        {"2026_03_07-05_04_09.042", TextFormat::Format("{0:yyyy_MM_dd-HH_mm_ss.fff}", when)},
        {"26-03", TextFormat::Format("{0:yy-MM}", when)},
        {"07_05", TextFormat::Format("{0:dd_HH}", when)},
        {"", TextFormat::Format("{0}", nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(TextFormatTest, MalformedFormatsAreErrors) {
    // The sole argument is 5, so {1} points past the arguments. A width of 1048577 is one more
    // than the widest accepted, which the last check uses, left-aligned.
    for (const char* format : {"{0", "0}", "{x}", "{1}", "{0:Q}", "{0,z}", "{}", "{0,-2147483648}",
                               "{0,2000000000}", "{0,1048577}"}) {
        EXPECT_THROW(TextFormat::Format(format, 5), std::invalid_argument) << format;
    }
    EXPECT_EQ(TextFormat::Format("{0,-1048576}", 5).size(), 1048576U);
}

// Each placeholder is bounded on its own; many of them must not add up to gigabytes.
TEST(TextFormatTest, TheWholeResultIsBounded) {
    const auto repeated = [](const std::string& placeholder, std::size_t times) {
        std::string composite;
        for (std::size_t i = 0; i < times; ++i) composite += placeholder;
        return composite;
    };
    const std::string mebibyte(std::size_t{1} << 20, 'x');
    struct Case {
        const char* name;
        std::string composite;
        bool fits;
    };
    // The rows bracket the limit: 15 x 1048576 = 15728640 characters must fit and 17 x 1048576 =
    // 17825792 must not. The last row reaches the same 17 MiB without any width, so bounding the
    // padding alone would not pass.
    const Case cases[] = {
        {"fifteen placeholders one MiB wide", repeated("{0,1048576}", 15), true},
        {"seventeen placeholders one MiB wide", repeated("{0,1048576}", 17), false},
        {"two thousand placeholders one MiB wide", repeated("{0,1048576}", 2000), false},
        {"seventeen copies of a one MiB argument", repeated("{1}", 17), false},
    };
    for (const Case& c : cases) {
        if (c.fits) {
            EXPECT_LE(TextFormat::Format(c.composite, 5, mebibyte).size(), TextFormat::kMaxResultSize)
                << c.name;
        } else {
            EXPECT_THROW(TextFormat::Format(c.composite, 5, mebibyte), std::length_error) << c.name;
        }
    }
}

TEST(TextFormatTest, DatesAtTheClocksLimitsAreErrors) {
    for (const TextFormat::TimePoint when : {TextFormat::TimePoint::min(), TextFormat::TimePoint::max()}) {
        EXPECT_THROW(TextFormat::Format("{0:yyyy-MM-dd HH:mm:ss.fff}", when), std::invalid_argument);
    }
}

}  // namespace
}  // namespace bingo
