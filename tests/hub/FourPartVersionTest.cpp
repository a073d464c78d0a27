/*
 * Checks how version texts are parsed, ordered and refused. Parts compare as numbers from left to
 * right, and an absent part is lower than a present 0.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FormatError.h"
#include "hub/FourPartVersion.h"

namespace bingo {
namespace {

TEST(FourPartVersionTest, AMissingPartRanksBelowEveryPresentPart) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    // Numeric order puts 1.9 below 1.10, which comparing as text would reverse.
    const std::vector<Case> cases = {
        {"1.2", "1.2.0"},   {"1.2.3", "1.2.3.0"}, {"1.2.9", "1.3"}, {"1.9", "1.10"},
        {"0.0.5", "0.0.6"}, {"1.2.3.4", "1.2.4"}, {"1.4", "1.4.0"}, {"2147483646.0", "2147483647.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lower) + " < " + c.higher);
        EXPECT_LT(FourPartVersion::Parse(c.lower), FourPartVersion::Parse(c.higher));
        EXPECT_GT(FourPartVersion::Parse(c.higher), FourPartVersion::Parse(c.lower));
    }
    EXPECT_EQ(FourPartVersion::Parse("01.002.3"), FourPartVersion::Parse("1.2.3"));
    EXPECT_EQ(FourPartVersion::Parse("01.002.3").ToString(), "1.2.3");
}

TEST(FourPartVersionTest, OnlyTwoToFourDecimalPartsAreAVersion) {
    // 2147483648 is one above the largest 32-bit signed value. The last text ends in a non-ASCII
    // digit, which must not count as decimal.
    for (const char* text : {"", "1", "1.2.3.4.5", "1..2", ".1.2", "1.2.", "a.b", "-1.2", "+1.2", " 1.2",
                             "1.2 ", "1,2", "2147483648.0", "1.2\xd9\xa1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(FourPartVersion::Parse(text), FormatError);
    }
}

}  // namespace
}  // namespace bingo
