/*
 * Shows that data given to a writer object reaches its target file only when Commit succeeds. Each
 * test works in a temporary folder of its own, compares the target's bytes before and after the
 * commit, and counts the folder's entries to find any working file left behind.
 */
#include <system_error>

#include <gtest/gtest.h>

#include "core/AtomicFileWriter.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"

namespace bingo {
namespace {

using testing::Bytes;
using testing::ReadFileBytes;

TEST(AtomicFileWriterTest, TheTargetChangesOnlyOnCommit) {
    testing::TempDir dir;
    const auto target = dir.Path() / "target";
    testing::WriteFileBytes(target, Bytes("old"));
    {
        AtomicFileWriter writer(target);
        writer.Write(Bytes("abandoned"));
        EXPECT_EQ(ReadFileBytes(target), Bytes("old"));
    }
    EXPECT_EQ(ReadFileBytes(target), Bytes("old"));
    EXPECT_EQ(testing::FileNames(dir.Path()).size(), 1u) << "an abandoned write leaves no temporary file";

    AtomicFileWriter writer(target);
    writer.Write(Bytes("ne"));
    writer.Write(Bytes("w"));
    EXPECT_EQ(ReadFileBytes(target), Bytes("old"));
    writer.Commit();
    EXPECT_EQ(ReadFileBytes(target), Bytes("new"));
    EXPECT_EQ(testing::FileNames(dir.Path()).size(), 1u);
}

TEST(AtomicFileWriterTest, FailuresAreErrorsAndLeaveNothingBehind) {
    testing::TempDir dir;
    EXPECT_THROW(AtomicFileWriter(dir.Path() / "no-such-folder" / "target"), std::system_error);

    std::filesystem::create_directory(dir.Path() / "folder");
    // The target is an existing folder, so creating the writer and writing still work and the
    // failure comes only at Commit. The one entry counted afterwards is that folder.
    AtomicFileWriter writer(dir.Path() / "folder");
    writer.Write(Bytes("x"));
    EXPECT_THROW(writer.Commit(), std::system_error);
    EXPECT_EQ(testing::FileNames(dir.Path()).size(), 1u);
}

}  // namespace
}  // namespace bingo
