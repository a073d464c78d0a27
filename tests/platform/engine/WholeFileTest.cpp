/*
 * Checks that ReadText returns a file's content byte for byte, and gives no value for a missing
 * path or a directory.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/WholeFile.h"
#include "tests/support/TempDir.h"

namespace {

using bingo::testing::TempDir;

// The byte form is exercised through the package cache's reads; the text form serves the rest.
TEST(WholeFileTest, TextReadsKeepEveryByteAndRefuseWhatIsNoFile) {
    TempDir dir;
    // The sizes are empty, one byte over 16 KiB and three bytes over 1 MiB, so the longer reads
    // end off a round boundary.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{16 * 1024 + 1}, std::size_t{1024 * 1024 + 3}}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // The pattern passes through all 256 byte values, zero and line ends included, so a text
        // conversion or a stop at zero would show.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 13 + 1);
        const auto file = dir.Path() / ("t" + std::to_string(size));
        std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(size));
        EXPECT_EQ(engine::WholeFile::ReadText(file), content);
    }
    EXPECT_FALSE(engine::WholeFile::ReadText(dir.Path() / "missing").has_value());
    EXPECT_FALSE(engine::WholeFile::ReadText(dir.Path()).has_value());
    // Files under /proc report size 0 yet have content, so a reader that trusts the reported size
    // would return nothing.
    const auto status = engine::WholeFile::ReadText("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Pid:"), std::string::npos);
}

}  // namespace
