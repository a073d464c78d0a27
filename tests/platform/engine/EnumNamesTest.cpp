/*
 * Looks enum values up in a small name table in two ways, one answering a given text and the other
 * the value's number when the table has no entry.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/engine/EnumNames.h"

namespace {

enum class Sample : int { First = 1, Second = 2 };
constexpr engine::EnumName<Sample> kNames[] = {{Sample::First, "First"}, {Sample::Second, "Second"}};

TEST(EnumNamesTest, AMemberPrintsAsItsNameAndAValueWithoutOneAsTheFallback) {
    const struct {
        Sample value;
        const char* name;  // with "?" as the fallback
        std::string text;  // with the number as the fallback
    } cases[] = {
        {Sample::First, "First", "First"},
        {Sample::Second, "Second", "Second"},
        {static_cast<Sample>(7), "?", "7"},
        {static_cast<Sample>(-3), "?", "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(engine::EnumNameOr(c.value, kNames, "?"), c.name) << c.text;
        EXPECT_EQ(engine::EnumText(c.value, kNames), c.text);
    }
    // Evaluated by the compiler, so the build breaks if this lookup can no longer run in a
    // constant expression.
    static_assert(std::string_view(engine::EnumNameOr(Sample::Second, kNames, "?")) == "Second");
}

}  // namespace
