/*
 * Checks two helpers for web traffic: a header list that ignores case in names but keeps order and
 * duplicates, and a pool that recycles byte buffers to reuse their memory.
 */
#include <gtest/gtest.h>

#include "platform/web/BufferPool.h"
#include "platform/web/Headers.h"

namespace {

TEST(HeadersTest, NamesCompareWithoutCaseAndKeepTheirOrder) {
    web::Headers headers;
    headers.Add("Set-Cookie", "a");
    headers.Add("set-cookie", "b");
    headers.Add("Content-Length", "10");
    EXPECT_EQ(headers.Get("SET-COOKIE"), "a");
    EXPECT_EQ(headers.GetAll("Set-Cookie"), (std::vector<std::string>{"a", "b"}));
    // Replaces both earlier cookies with one entry, which now stands behind Content-Length.
    headers.Set("SET-COOKIE", "c");
    EXPECT_EQ(headers.GetAll("set-cookie"), (std::vector<std::string>{"c"}));
    EXPECT_EQ(headers.Entries().front().first, "Content-Length");
    headers.Remove("content-length");
    EXPECT_FALSE(headers.Has("Content-Length"));
    EXPECT_FALSE(headers.Get("Missing"));
}

TEST(HeadersTest, ValidNamesAreTokensAndValuesHaveNoLineBreaks) {
    EXPECT_TRUE(web::Headers::IsValidName("x-vuk-request-id"));
    EXPECT_FALSE(web::Headers::IsValidName(""));
    EXPECT_FALSE(web::Headers::IsValidName("Bad:Name"));
    EXPECT_FALSE(web::Headers::IsValidName("Bad Name"));
    EXPECT_TRUE(web::Headers::IsValidValue(""));
    EXPECT_TRUE(web::Headers::IsValidValue("bytes=0-10"));
    EXPECT_FALSE(web::Headers::IsValidValue("a\rb"));
    EXPECT_FALSE(web::Headers::IsValidValue("a\nb"));
    // The explicit length of 3 keeps the zero byte and the "b" after it; without it the string
    // would end at "a".
    EXPECT_FALSE(web::Headers::IsValidValue(std::string("a\0b", 3)));
}

TEST(BufferPoolTest, ReusesCapacityWithinItsLimits) {
    // Keeps at most 2 buffers, and none with a capacity above 1024 bytes.
    web::BufferPool pool(2, 1024);
    EXPECT_EQ(pool.Take().capacity(), 0u);

    std::vector<std::uint8_t> used(100, 7);
    pool.Give(std::move(used));
    ASSERT_EQ(pool.Size(), 1u);
    const auto reused = pool.Take();
    // A recycled buffer comes back without its old contents but with its memory.
    EXPECT_TRUE(reused.empty());
    EXPECT_GE(reused.capacity(), 100u);

    pool.Give(std::vector<std::uint8_t>(2048));  // too large to keep
    pool.Give(std::vector<std::uint8_t>());      // nothing to keep
    EXPECT_EQ(pool.Size(), 0u);
    for (int i = 0; i < 3; ++i) pool.Give(std::vector<std::uint8_t>(10));
    // The third buffer exceeds the limit of 2 and is dropped.
    EXPECT_EQ(pool.Size(), 2u);
}

}  // namespace
