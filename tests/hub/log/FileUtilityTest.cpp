/*
 * Checks FileUtility on a temporary folder that belongs to the fixture: writing and reading files,
 * calls that find nothing to do, and deletion in the presence of symbolic links.
 */
#include <gtest/gtest.h>

#include "hub/log/FileUtility.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;

class FileUtilityTest : public ::testing::Test {
protected:
    testing::TempDir dir_;
    fs::path Path(const char* relative) const { return dir_.Path() / relative; }
};

TEST_F(FileUtilityTest, CreateFileMakesTheFoldersAndReplacesTheContent) {
    const fs::path file = Path("a/b/c.txt");
    FileUtility::CreateFile(file, "first, longer content");
    // The second text is shorter than the first, so leftover bytes would show. It is three bytes
    // long, h plus a two-byte UTF-8 character, and a byte-order mark would make it six.
    FileUtility::CreateFile(file, "h\xC3\xA9");
    EXPECT_EQ(FileUtility::ReadFile(file), "h\xC3\xA9");  // no byte-order mark, nothing of the old content
    EXPECT_EQ(FileUtility::GetFileSize(file), 3);
    // A temporary file left behind by the write would show up in this listing.
    EXPECT_EQ(testing::FileNames(Path("a/b")), (std::vector<std::string>{"c.txt"}));
}

TEST_F(FileUtilityTest, OperationsWithNothingToDoDoNothing) {
    // A missing file reads the same as an empty one, so callers who care about the difference must
    // check for existence.
    EXPECT_EQ(FileUtility::ReadFile(Path("missing.txt")), "");
    EXPECT_NO_THROW(FileUtility::DeleteFile(Path("missing.txt")));
    EXPECT_NO_THROW(FileUtility::DeleteDirectory(Path("missing")));
    FileUtility::CreateDirectory(Path("x/y"));
    EXPECT_NO_THROW(FileUtility::CreateDirectory(Path("x/y")));
    // The last part of the path is taken as a file name, so p/q is created and file.log is not.
    FileUtility::CreateFileDirectory(Path("p/q/file.log"));
    EXPECT_TRUE(fs::is_directory(Path("p/q")));
    EXPECT_FALSE(fs::exists(Path("p/q/file.log")));
}

TEST_F(FileUtilityTest, DeletingAFolderRemovesALinkInsideButNotWhatItPointsTo) {
    FileUtility::CreateFile(Path("kept/precious.txt"), "keep me");
    FileUtility::CreateFile(Path("doomed/own.txt"), "bye");
    // Deletion must remove this link as an entry of doomed; descending through it would empty
    // kept.
    fs::create_directory_symlink(Path("kept"), Path("doomed/link"));
    FileUtility::DeleteDirectory(Path("doomed"));
    EXPECT_FALSE(fs::exists(Path("doomed")));
    EXPECT_EQ(FileUtility::ReadFile(Path("kept/precious.txt")), "keep me");

    // Here the link is the argument itself. The check covers the folder behind it and leaves open
    // whether alias remains.
    fs::create_directory_symlink(Path("kept"), Path("alias"));
    FileUtility::DeleteDirectory(Path("alias"));  // a link is not a folder of ours
    EXPECT_TRUE(fs::exists(Path("kept/precious.txt")));
}

}  // namespace
}  // namespace bingo
