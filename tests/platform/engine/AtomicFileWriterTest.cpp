/*
 * Checks that a file replaced through AtomicFileWriter holds either its old or its new content,
 * and that no temporary file is left over. A writer collects pieces in a temporary file beside the
 * target; Commit puts that in the target's place, and destruction without Commit throws it away.
 * The last two tests look at the package cache's writes and at the engine start, which clears what
 * an interrupted writer could not.
 */
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/AtomicFileWriter.h"
#include "platform/engine/Engine.h"
#include "platform/packages/FileStore.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using bingo::testing::Bytes;
using bingo::testing::ReadFileBytes;
using bingo::testing::WriteFileBytes;

TEST(AtomicFileWriterTest, TheTargetChangesOnlyOnCommit) {
    bingo::testing::TempDir dir;
    const auto target = dir.Path() / "target";
    bingo::testing::WriteFileBytes(target, Bytes("old"));
    {
        // The scope ends without Commit, so it is the destructor that has to clean up.
        AtomicFileWriter writer(target);
        writer.Write(Bytes("abandoned"));
        EXPECT_EQ(ReadFileBytes(target), Bytes("old"));
    }
    EXPECT_EQ(ReadFileBytes(target), Bytes("old"));
    EXPECT_EQ(bingo::testing::FileNames(dir.Path()).size(), 1u)
        << "an abandoned write leaves no temporary file";

    AtomicFileWriter writer(target);
    writer.Write(Bytes("ne"));
    writer.Write(Bytes("w"));
    EXPECT_EQ(ReadFileBytes(target), Bytes("old"));
    writer.Commit();
    EXPECT_EQ(ReadFileBytes(target), Bytes("new"));
    EXPECT_EQ(bingo::testing::FileNames(dir.Path()).size(), 1u);
}

TEST(AtomicFileWriterTest, FailuresAreErrorsAndLeaveNothingBehind) {
    bingo::testing::TempDir dir;
    // The folder must exist from the start: a missing one fails in the constructor, not later in
    // Commit.
    EXPECT_THROW(AtomicFileWriter(dir.Path() / "no-such-folder" / "target"), std::system_error);

    std::filesystem::create_directory(dir.Path() / "folder");
    // The target is itself a folder, so writing beside it works and only the replacement in Commit
    // fails.
    AtomicFileWriter writer(dir.Path() / "folder");
    writer.Write(Bytes("x"));
    EXPECT_THROW(writer.Commit(), std::system_error);
    // The writer is still alive here, so the failed Commit must have removed the temporary file
    // itself. The one name left is the folder.
    EXPECT_EQ(bingo::testing::FileNames(dir.Path()).size(), 1u);
}

TEST(AtomicFileWriterTest, WritersOfOneTargetNeverShareATemporaryFile) {
    bingo::testing::TempDir dir;
    const auto target = dir.Path() / "target";
    AtomicFileWriter first(target);
    AtomicFileWriter second(target);
    first.Write(Bytes("first"));
    second.Write(Bytes("second"));
    // The target does not exist yet, so both names are temporary files.
    EXPECT_EQ(bingo::testing::FileNames(dir.Path()).size(), 2U);
    first.Commit();
    EXPECT_EQ(ReadFileBytes(target), Bytes("first"));
    second.Commit();
    // The last commit wins as a whole; the contents are not mixed.
    EXPECT_EQ(ReadFileBytes(target), Bytes("second"));
    EXPECT_EQ(bingo::testing::FileNames(dir.Path()), (std::vector<std::string>{"target"}));
}

// The package cache wrote through "<file>.tmp", following a link planted there.
TEST(AtomicFileWriterTest, TheCacheFollowsNoLinkPlantedBesideItsFile) {
    bingo::testing::TempDir dir;
    const auto outside = dir.Path() / "outside";
    WriteFileBytes(outside, Bytes("precious"));
    const auto cached = dir.Path() / "cache" / "active";
    std::filesystem::create_directories(cached.parent_path());
    // The link leads to an existing file, so a write through it would succeed and show up in that
    // file's content.
    std::filesystem::create_symlink(outside, dir.Path() / "cache" / "active.tmp");
    pkg::FileStore::WriteAtomically(cached, Bytes("v1\n"));
    EXPECT_EQ(ReadFileBytes(cached), Bytes("v1\n"));
    EXPECT_EQ(ReadFileBytes(outside), Bytes("precious"));
}

TEST(AtomicFileWriterTest, TheEngineStartRemovesWhatACrashLeftBehind) {
    bingo::testing::TempDir dir;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data / "cache" / "bundles");
    // The pattern is a name, a dot, twelve lowercase hex digits and .tmp, also in subfolders.
    const char* leftovers[] = {"record.json.0123456789ab.tmp", "cache/bundles/abc.fedcba987654.tmp"};
    // Near misses that must stay: no digits at all, a longer ending, uppercase digits, and eleven
    // digits instead of twelve.
    const char* kept[] = {"record.json", "notes.tmp", "x.0123456789ab.tmpx", "y.0123456789AB.tmp",
                          "z.123456789ab.tmp"};
    for (const char* name : leftovers) WriteFileBytes(data / name, Bytes("cut"));
    for (const char* name : kept) WriteFileBytes(data / name, Bytes("kept"));
    {
        EngineConfig config;
        config.persistentDataPath = data;
        config.manualClock = true;
        // The constructor does the clearing; no frame has to run.
        Engine engine(std::move(config));
    }
    for (const char* name : leftovers) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(data / name)) << name;
}

}  // namespace
}  // namespace engine
