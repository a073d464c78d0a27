/*
 * Checks that UTF-8 conversion returns well-formed text unchanged in both directions and throws on
 * malformed input, whether it arrives as bytes or as a string.
 */
#include <gtest/gtest.h>

#include "core/io/Utf8Encoding.h"
#include "tests/support/Bytes.h"

namespace tessaro::core::io {
namespace {

TEST(Utf8EncodingTest, AcceptsWellFormedTextAndRejectsEverythingElse) {
    const Utf8Encoding utf8;
    // Mostly the edges of the valid ranges: DF BF is U+07FF, the last two-byte character, ED 9F BF
    // and EE 80 80 are the neighbours of the surrogate gap, and F4 8F BF BF is U+10FFFF.
    const char* valid[] = {
        "",
        "plain",
        "\xC2\x80",
        "\xDF\xBF",
        "\xE0\xA0\x80",
        "\xED\x9F\xBF",
        "\xEE\x80\x80",
        "\xF0\x90\x80\x80",
        "\xF4\x8F\xBF\xBF",
        "\xEF\xBB\xBFkept byte-order mark",
    };
    for (const char* text : valid) {
        EXPECT_EQ(utf8.GetString(bingo::testing::Bytes(text)), text);
        EXPECT_EQ(utf8.GetBytes(text), bingo::testing::Bytes(text));
    }
    const char* invalid[] = {
        "\x80",              // continuation without a lead
        "\xC0\xAF",          // overlong
        "\xC1\xBF",          // overlong
        "\xE0\x9F\xBF",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF0\x8F\xBF\xBF",  // overlong
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",  // no such lead
        "\xFF",
        "ok\xE4\xB8",  // cut short
        "\xC3(",       // continuation missing
    };
    for (const char* text : invalid) {
        EXPECT_THROW(utf8.GetString(bingo::testing::Bytes(text)), std::invalid_argument) << text;
        EXPECT_THROW(utf8.GetBytes(text), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace tessaro::core::io
