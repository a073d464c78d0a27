/*
 * Checks that a pooled MemoryStream reads, grows and seeks correctly, and that its buffer returns
 * to the pool on destruction.
 */
#include <gtest/gtest.h>

#include "hub/CacheUtility.h"
#include "tests/support/Bytes.h"

namespace bingo {
namespace {

TEST(CacheUtilityTest, StreamsHoldTheirBytesAndGiveTheirMemoryBack) {
    const std::int32_t pooled = CacheUtility::PooledCount();
    {
        MemoryStream stream = CacheUtility::GetStream(testing::Bytes("abcdef"));
        EXPECT_EQ(stream.Position(), 0u);
        std::uint8_t two[2] = {};
        EXPECT_EQ(stream.Read(two), 2u);
        EXPECT_EQ(two[1], 'b');
        // Position 6 is the end of "abcdef", so the write extends the stream to eight bytes.
        stream.Seek(6);
        stream.Write(testing::Bytes("gh"));
        EXPECT_EQ(stream.ToArray(), testing::Bytes("abcdefgh"));
        // Seeking past the end is allowed; reading there gives 0 bytes.
        stream.Seek(100);
        EXPECT_EQ(stream.Read(two), 0u);
    }
    EXPECT_EQ(CacheUtility::PooledCount(), pooled + 1);
    MemoryStream reused = CacheUtility::GetStream(16);
    EXPECT_EQ(reused.Length(), 0u);  // a buffer from the pool starts empty
    EXPECT_GE(reused.Capacity(), 16u);
    EXPECT_EQ(CacheUtility::PooledCount(), pooled);
}

}  // namespace
}  // namespace bingo
