/*
 * Writes files of chosen sizes into a temporary folder and checks that reading returns exactly
 * their bytes, then covers paths that give no value and a file that does not announce its length.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/packages/FileStore.h"
#include "tests/support/TempDir.h"

namespace {

using bingo::testing::TempDir;

TEST(FileStoreReadTest, ReadsWholeFilesOfEverySizeAndNothingElse) {
    TempDir dir;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16 * 1024},
                                   std::size_t{16 * 1024 + 1}, std::size_t{3 * 1024 * 1024 + 7}}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // The values start 7, 38, 69 and repeat only after 256 bytes, because 31 is odd, so blocks
        // that are misplaced by a few bytes show up in the comparison.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 31 + 7);
        const auto file = dir.Path() / ("f" + std::to_string(size));
        // The stream is a temporary, so it is flushed and closed when this statement ends, before
        // the read opens the file.
        std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(size));
        const auto bytes = pkg::FileStore::Read(file);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    }
    EXPECT_FALSE(pkg::FileStore::Read(dir.Path() / "missing").has_value());
    EXPECT_FALSE(pkg::FileStore::Read(dir.Path()).has_value());  // a folder is no file
}

TEST(FileStoreReadTest, AFileThatReportsNoSizeIsReadToItsEnd) {
    // Linux gives a size of 0 for files under /proc although they have content, so a reader that
    // trusts the size would return nothing here.
    const auto bytes = pkg::FileStore::Read("/proc/self/status");
    ASSERT_TRUE(bytes.has_value());
    const std::string text(bytes->begin(), bytes->end());
    EXPECT_NE(text.find("Name:"), std::string::npos);
    EXPECT_NE(text.find("Pid:"), std::string::npos);
}

}  // namespace
