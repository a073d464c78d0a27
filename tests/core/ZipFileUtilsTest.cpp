/*
 * Packs and unpacks single files as gzip and bzip2 and compares the results with the standard
 * command-line tools, which must be installed for the tests to pass. Each test works in a
 * temporary folder of its own, where small helpers write the inputs and list what is left. A
 * failing call must return false, keep the bytes of an existing target and leave no additional
 * file behind, which the folder listings check. The tests mostly repeat their steps for both
 * formats.
 */
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZipFileUtils.h"
#include "tests/support/Bytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace bingo {
namespace {

using testing::Bytes;
using testing::FileNames;
using testing::ReadFileBytes;
using testing::SampleBytes;
using testing::WriteFileBytes;
using ByteVector = std::vector<std::uint8_t>;
using Kind = ZipFileUtils::ZipEnum;

struct Format {
    Kind kind;
    const char* tool;  // the standard command-line tool of the format
};
// The asynchronous test picks from this table with i % 2, so it relies on there being two entries.
const Format kFormats[] = {{Kind::GZIP, "gzip"}, {Kind::BZIP2, "bzip2"}};

// Text that compresses, long enough for several bzip2 blocks.
ByteVector CompressibleBytes(std::size_t size) {
    ByteVector bytes;
    bytes.reserve(size);
    for (std::size_t line = 0; bytes.size() < size; ++line) {
        const std::string text = "2026-12-18 09:00:00 line " + std::to_string(line * 7919 % 10007) + "\n";
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // The loop adds whole lines and may overshoot, so the last one is cut to give exactly the
    // requested size.
    bytes.resize(size);
    return bytes;
}

class ZipFileUtilsTest : public ::testing::Test {
protected:
    std::filesystem::path PathOf(const std::string& name) const { return dir_.Path() / name; }
    std::filesystem::path Write(const std::string& name, const ByteVector& bytes) const {
        WriteFileBytes(PathOf(name), bytes);
        return PathOf(name);
    }
    // Compared as an ordered list, so expected names are written in alphabetical order.
    std::vector<std::string> FolderContent() const { return FileNames(dir_.Path()); }
    // Runs a shell command on paths of this test's folder (which hold no quotes).
    static void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

    testing::TempDir dir_;
};

TEST_F(ZipFileUtilsTest, RoundTripsAndTheStandardToolsReadTheOutput) {
    // Covers the empty file and a few bytes as well as large inputs. A bzip2 block holds at most
    // 900,000 bytes, so the last text needs about three.
    const std::vector<ByteVector> contents = {
        {}, Bytes("abc"), SampleBytes(100'000), CompressibleBytes(2'500'000)};
    for (const Format& format : kFormats) {
        for (const ByteVector& content : contents) {
            SCOPED_TRACE(std::string(format.tool) + ", " + std::to_string(content.size()) + " bytes");
            const auto source = Write("source", content);
            // The file names are the same in every round, so later rounds also replace the files
            // of earlier ones.
            ASSERT_TRUE(ZipFileUtils::ZipFile(source, PathOf("packed"), format.kind));
            ASSERT_TRUE(ZipFileUtils::UnZipFile(PathOf("packed"), PathOf("unpacked"), format.kind));
            EXPECT_EQ(ReadFileBytes(PathOf("unpacked")), content);

            // With -dc the tool writes to its output and leaves the packed file in place. An
            // assertion failing inside Run ends only Run, so the comparison below still takes
            // place.
            Run(std::string(format.tool) + " -dc '" + PathOf("packed").string() + "' > '" +
                PathOf("by-tool").string() + "'");
            EXPECT_EQ(ReadFileBytes(PathOf("by-tool")), content);
        }
    }
}

TEST_F(ZipFileUtilsTest, ReadsWhatTheStandardToolsWriteIncludingJoinedMembers) {
    const ByteVector first = CompressibleBytes(300'000);
    const ByteVector second = Bytes("and a second member");
    Write("first", first);
    Write("second", second);
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.tool);
        const std::string tool = format.tool;
        Run(tool + " -c '" + PathOf("first").string() + "' > '" + PathOf("joined").string() + "'");
        ASSERT_TRUE(ZipFileUtils::UnZipFile(PathOf("joined"), PathOf("out"), format.kind));
        EXPECT_EQ(ReadFileBytes(PathOf("out")), first);

        // The double >> appends a second complete member to the first. Both formats allow this,
        // and unpacking must go on after the first end mark and give the two contents in a row.
        Run(tool + " -c '" + PathOf("second").string() + "' >> '" + PathOf("joined").string() + "'");
        ASSERT_TRUE(ZipFileUtils::UnZipFile(PathOf("joined"), PathOf("out"), format.kind));
        ByteVector both = first;
        both.insert(both.end(), second.begin(), second.end());
        EXPECT_EQ(ReadFileBytes(PathOf("out")), both);
    }
}

TEST_F(ZipFileUtilsTest, TheTargetIsOverwritten) {
    Write("source", Bytes("new"));
    // Longer than anything written over it, so old bytes left at the end would show up.
    Write("target", SampleBytes(50'000));
    for (const Format& format : kFormats) {
        ASSERT_TRUE(ZipFileUtils::ZipFile(PathOf("source"), PathOf("target"), format.kind));
        // Source and target are the same file, so the packed bytes must be read to the end before
        // the target is replaced.
        ASSERT_TRUE(ZipFileUtils::UnZipFile(PathOf("target"), PathOf("target"), format.kind));
        EXPECT_EQ(ReadFileBytes(PathOf("target")), Bytes("new")) << format.tool;
    }
}

TEST_F(ZipFileUtilsTest, BadInputFailsAndLeavesTheTargetAlone) {
    Write("source", CompressibleBytes(200'000));
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.tool);
        ASSERT_TRUE(ZipFileUtils::ZipFile(PathOf("source"), PathOf("packed"), format.kind));
        const ByteVector packed = ReadFileBytes(PathOf("packed"));
        ByteVector flipped = packed;
        // Changes a single bit in the middle, which lies well past the header, in the compressed
        // data.
        flipped[flipped.size() / 2] ^= 0x40;
        // The packed data itself stays complete here, so success must also depend on what follows
        // it.
        ByteVector trailing = packed;
        trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
        struct Case {
            const char* name;
            ByteVector bytes;
        };
        const Case cases[] = {
            {"empty", {}},
            {"plain text", Bytes("just some plain text, not compressed at all\n")},
            {"cut in the middle", ByteVector(packed.begin(), packed.begin() + packed.size() / 2)},
            {"cut by one byte", ByteVector(packed.begin(), packed.end() - 1)},
            {"flipped bit", flipped},
            {"trailing junk", trailing},
        };
        for (const Case& c : cases) {
            Write("bad", c.bytes);
            EXPECT_FALSE(ZipFileUtils::UnZipFile(PathOf("bad"), PathOf("fresh"), format.kind)) << c.name;
            // Written anew for each case, so one case cannot hide damage done by another.
            Write("kept", Bytes("old"));
            EXPECT_FALSE(ZipFileUtils::UnZipFile(PathOf("bad"), PathOf("kept"), format.kind)) << c.name;
            EXPECT_EQ(ReadFileBytes(PathOf("kept")), Bytes("old")) << c.name;
        }
    }
    // The name fresh is absent, so no failed call created its target or left a working file.
    EXPECT_EQ(FolderContent(), (std::vector<std::string>{"bad", "kept", "packed", "source"}));
}

TEST_F(ZipFileUtilsTest, OutputBeyondTheLimitFailsAndLeavesNoPartialTarget) {
    Write("source", ByteVector(3'000'000, 0));  // shrinks to a few kilobytes
    Write("kept", Bytes("old"));
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.tool);
        ASSERT_TRUE(ZipFileUtils::ZipFile(PathOf("source"), PathOf("packed"), format.kind));
        // One byte too few for the 3,000,000 unpacked bytes. The call with exactly 3,000,000 below
        // succeeds, so the limit is inclusive and counts output, not packed size.
        EXPECT_FALSE(ZipFileUtils::UnZipFile(PathOf("packed"), PathOf("fresh"), format.kind, 2'999'999));
        EXPECT_FALSE(ZipFileUtils::UnZipFile(PathOf("packed"), PathOf("kept"), format.kind, 1'000'000));
        EXPECT_EQ(ReadFileBytes(PathOf("kept")), Bytes("old"));
        EXPECT_EQ(FolderContent(), (std::vector<std::string>{"kept", "packed", "source"}));
        EXPECT_TRUE(ZipFileUtils::UnZipFile(PathOf("packed"), PathOf("fresh"), format.kind, 3'000'000));
        EXPECT_EQ(std::filesystem::file_size(PathOf("fresh")), 3'000'000U);
        // Otherwise the folder listing of the second format would find this file.
        std::filesystem::remove(PathOf("fresh"));
    }
}

TEST_F(ZipFileUtilsTest, AMissingSourceCreatesNoTarget) {
    for (const Format& format : kFormats) {
        EXPECT_FALSE(ZipFileUtils::ZipFile(PathOf("missing"), PathOf("packed"), format.kind));
        EXPECT_FALSE(ZipFileUtils::UnZipFile(PathOf("missing"), PathOf("unpacked"), format.kind));
        // On POSIX systems a folder can be opened for reading and fails only when it is read, so
        // this takes a different path from a missing file.
        EXPECT_FALSE(ZipFileUtils::ZipFile(dir_.Path(), PathOf("packed"), format.kind))
            << "a folder as source";
    }
    EXPECT_TRUE(FolderContent().empty());
}

TEST_F(ZipFileUtilsTest, AnUnknownKindFailsAndTouchesNoFile) {
    Write("source", Bytes("abc"));
    Write("target", Bytes("old"));
    // Tried with an existing and with a new target, since an unknown kind must be refused before
    // either is opened for writing.
    for (const int kind : {5, -1, 2}) {
        EXPECT_FALSE(ZipFileUtils::ZipFile(PathOf("source"), PathOf("target"), static_cast<Kind>(kind)));
        EXPECT_FALSE(ZipFileUtils::ZipFile(PathOf("source"), PathOf("new"), static_cast<Kind>(kind)));
        EXPECT_FALSE(ZipFileUtils::UnZipFile(PathOf("source"), PathOf("target"), static_cast<Kind>(kind)));
    }
    EXPECT_EQ(ReadFileBytes(PathOf("target")), Bytes("old"));
    EXPECT_EQ(FolderContent(), (std::vector<std::string>{"source", "target"}));
}

TEST_F(ZipFileUtilsTest, AWriteFailurePartWayLeavesNoPartialTarget) {
    // The packed form has to stay above the 65,536 bytes allowed below, or no write would fail.
    // Content that compresses well would not do here.
    Write("source", SampleBytes(200'000));
    Write("target", Bytes("old"));
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.tool);
        // Declared inside the loop, so it ends with each round and is gone before the folder is
        // created below.
        testing::FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(ZipFileUtils::ZipFile(PathOf("source"), PathOf("target"), format.kind));
        EXPECT_FALSE(ZipFileUtils::ZipFile(PathOf("source"), PathOf("fresh"), format.kind));
    }
    EXPECT_EQ(ReadFileBytes(PathOf("target")), Bytes("old"));
    EXPECT_EQ(FolderContent(), (std::vector<std::string>{"source", "target"}));

    std::filesystem::create_directory(PathOf("folder"));
    EXPECT_FALSE(ZipFileUtils::ZipFile(PathOf("source"), PathOf("folder"), Kind::GZIP))
        << "a folder as target";
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("folder")));
}

TEST_F(ZipFileUtilsTest, AsyncZipFileHandsBackItsResult) {
    std::vector<std::future<bool>> jobs;
    for (int i = 0; i < 4; ++i) {
        // The sizes differ by one byte from job to job, so results that were mixed up would not
        // match.
        const auto source = Write("source" + std::to_string(i), CompressibleBytes(100'000 + i));
        jobs.push_back(
            ZipFileUtils::AsyncZipFile(source, PathOf("packed" + std::to_string(i)), kFormats[i % 2].kind));
    }
    // A missing source must arrive as false through the future, not as an exception from get.
    std::future<bool> missing = ZipFileUtils::AsyncZipFile(PathOf("missing"), PathOf("never"), Kind::GZIP);
    for (int i = 0; i < 4; ++i) {
        // get waits for the job to end, so the packed file is complete before it is unpacked. It
        // can be called once per future.
        ASSERT_TRUE(jobs[i].get());
        const auto name = std::to_string(i);
        ASSERT_TRUE(
            ZipFileUtils::UnZipFile(PathOf("packed" + name), PathOf("out" + name), kFormats[i % 2].kind));
        EXPECT_EQ(ReadFileBytes(PathOf("out" + name)), CompressibleBytes(100'000 + i));
    }
    EXPECT_FALSE(missing.get());
    EXPECT_FALSE(std::filesystem::exists(PathOf("never")));
}

}  // namespace
}  // namespace bingo
