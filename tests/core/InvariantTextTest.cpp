#include <string_view>

#include <gtest/gtest.h>

#include "core/InvariantText.h"

namespace bingo {
namespace {

TEST(InvariantTextTest, TrimTakesAsciiAndUnicodeSpacesFromBothEndsOnly) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "a"},
        {" \t\r\n\v\fa b\t ", "a b"},
        {"\u00a0a\u3000", "a"},
        {"\u2000 \u00a0\u0085a\u205f \u2029", "a"},
        // Multi-byte text at either end is kept unless it is one of the spaces.
        {"\u00e9t\u00e9", "\u00e9t\u00e9"},
        {"\u00a0\u4e2d\u00a0", "\u4e2d"},
        {"x\u00a0", "x"},
        {"\u00a0 \u3000", ""},
        // A lone continuation byte, or a space cut short, is not white space.
        {"\xa0x\x80", "\xa0x\x80"},
        {"\xe3\x80x", "\xe3\x80x"},
    };
    for (const Case& c : cases) EXPECT_EQ(InvariantText::Trim(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace bingo
