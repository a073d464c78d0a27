/*
 * Tests File, which stores content XORed with ChaCha20 keystream behind a plain header of key,
 * block counter and nonce, followed by the content length. The tests write through File and then
 * look at the raw bytes with ReadFileBytes, or plant altered raw bytes with WriteFileBytes and
 * read them through File. Because the key stands in the file, a test can undo the scrambling with
 * ChaCha20 directly. The fixture's folder is also listed after some writes, to show that no extra
 * file stays behind.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/LittleEndian.h"
#include "core/io/File.h"
#include "core/io/FileNotFoundError.h"
#include "core/security/cryptography/ChaCha20.h"
#include "tests/support/Bytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace tessaro::core::io {
namespace {

using bingo::testing::Bytes;
using bingo::testing::FileNames;
using bingo::testing::ReadFileBytes;
using bingo::testing::SampleBytes;
using bingo::testing::WriteFileBytes;
using ByteVector = std::vector<std::uint8_t>;

class FileTest : public ::testing::Test {
protected:
    std::filesystem::path PathOf(const std::string& name) const { return dir_.Path() / name; }
    std::vector<std::string> FolderContent() const { return FileNames(dir_.Path()); }

    bingo::testing::TempDir dir_;
};

TEST_F(FileTest, TheFileLayoutIsHeaderLengthThenScrambledContent) {
    const auto path = PathOf("abc.x");
    File::WriteAllText(path, "abc");
    const ByteVector raw = ReadFileBytes(path);
    // 32 bytes of key, 4 of counter, 12 of nonce and 8 of length make 56; the 3 letters bring it
    // to 59.
    ASSERT_EQ(raw.size(), 59u);

    const ByteVector key(raw.begin(), raw.begin() + 32);
    const auto counter = bingo::LoadLittleEndian<std::uint32_t>(std::span(raw).subspan(32, 4));
    const ByteVector nonce(raw.begin() + 36, raw.begin() + 48);
    // A counter below this limit leaves more than 2^31 blocks of 64 bytes, so the cipher does not
    // run out of keystream for any content under 128 GiB.
    EXPECT_LT(counter, 2'147'483'647u);
    // The length is a little-endian 64-bit number and is not scrambled.
    EXPECT_EQ(ByteVector(raw.begin() + 48, raw.begin() + 56), ByteVector({3, 0, 0, 0, 0, 0, 0, 0}));

    // The content is "abc" under the keystream of the header's own key, counter and nonce.
    ByteVector content(raw.begin() + 56, raw.end());
    security::cryptography::ChaCha20(key, counter, nonce).EncryptOrDecrypt(content);
    EXPECT_EQ(content, Bytes("abc"));

    EXPECT_EQ(File::ReadAllText(path), "abc");
}

TEST_F(FileTest, ContentRoundTripsWithAFileOfHeaderPlusLength) {
    // Sizes around the cipher's block and cache and the writer's chunk.
    for (const std::size_t size :
         {0u, 1u, 63u, 64u, 65u, 511u, 512u, 513u, 1024u, 1025u, 4096u, 4097u, 70'001u}) {
        const auto path = PathOf("content.x");
        const ByteVector content = SampleBytes(size, static_cast<std::uint32_t>(size));
        File::WriteAllBytes(path, content);
        // The cipher adds no padding, so the file grows byte for byte with the content, and empty
        // content leaves just the 56 bytes before it.
        EXPECT_EQ(std::filesystem::file_size(path), File::CONTENT_OFFSET + size);
        EXPECT_EQ(File::ReadAllBytes(path), content) << size << " bytes";
    }
    // All sizes were written to the same path, so one name must remain.
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"content.x"});
}

TEST_F(FileTest, EachWriteDrawsAFreshHeaderAndLeavesTheCallersBytesAlone) {
    const ByteVector content = SampleBytes(300);
    File::WriteAllBytes(PathOf("one.x"), content);
    File::WriteAllBytes(PathOf("two.x"), content);
    // SampleBytes gives the same bytes for the same arguments, so this compares the caller's
    // buffer with its original content after two writes.
    EXPECT_EQ(content, SampleBytes(300));
    const ByteVector one = ReadFileBytes(PathOf("one.x"));
    const ByteVector two = ReadFileBytes(PathOf("two.x"));
    // Compares key, counter and nonce only. The length at bytes 48 to 55 is the same in both
    // files.
    EXPECT_NE(ByteVector(one.begin(), one.begin() + 48), ByteVector(two.begin(), two.begin() + 48));
    EXPECT_NE(one, two);
    EXPECT_NE(ByteVector(one.begin() + 56, one.end()), content) << "content must not be stored as it is";

    for (int i = 0; i < 200; ++i)
        EXPECT_LT(File::CreateRandomHeader().blockCounter, File::BLOCK_COUNTER_LIMIT);
}

TEST_F(FileTest, WritingReplacesAnOlderFile) {
    const auto path = PathOf("text.x");
    File::WriteAllText(path, "a longer first version");
    File::WriteAllText(path, "second");
    EXPECT_EQ(File::ReadAllText(path), "second");
    // "second" is 6 bytes; a larger size would mean that the tail of the longer first text was
    // still there.
    EXPECT_EQ(std::filesystem::file_size(path), File::CONTENT_OFFSET + 6);
}

TEST_F(FileTest, AWriteThatFailsPartWayKeepsTheOldFile) {
    const auto path = PathOf("kept.x");
    File::WriteAllText(path, "old content");
    {
        // The write needs 56 + 10,000 bytes and so hits the limit after it has begun. The inner
        // braces end the limit's lifetime before the old file is read.
        bingo::testing::FileSizeLimit limit(4096);
        EXPECT_THROW(File::WriteAllBytes(path, SampleBytes(10'000)), std::system_error);
    }
    EXPECT_EQ(File::ReadAllText(path), "old content");
    // A partly written file must not be left beside the old one.
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"kept.x"});
}

TEST_F(FileTest, AMissingFileIsNotFoundWithItsPath) {
    const auto path = PathOf("missing.x");
    // Caught by hand so that the path carried by the error can be compared, as well as its text.
    try {
        File::ReadAllBytes(path);
        FAIL() << "read a missing file";
    } catch (const FileNotFoundError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
    }
    EXPECT_THROW(File::ReadAllText(path), FileNotFoundError);
    EXPECT_THROW(File::ReadAllText(dir_.Path()), FileNotFoundError) << "a folder is not a file";
}

TEST_F(FileTest, ADamagedFileIsAnErrorNeverContent) {
    File::WriteAllText(PathOf("good.x"), "twelve bytes");
    const ByteVector good = ReadFileBytes(PathOf("good.x"));
    // Bytes 48 to 55 hold the length; the content after them keeps its true 12 bytes.
    auto withLength = [&](std::int64_t length) {
        ByteVector bytes = good;
        bingo::StoreLittleEndian(length, std::span(bytes).subspan(48, 8));
        return bytes;
    };
    // Content longer than the keystream that the header's block counter has left (one block of 64
    // bytes from the counter's last value).
    File::WriteAllBytes(PathOf("long.x"), SampleBytes(2 * security::cryptography::ChaCha20::BLOCK_SIZE));
    auto withCounter = [&](std::uint32_t counter) {
        ByteVector bytes = ReadFileBytes(PathOf("long.x"));
        bingo::StoreLittleEndian(counter, std::span(bytes).subspan(32, 4));
        return bytes;
    };
    struct Case {
        const char* name;
        ByteVector bytes;
    };
    // The length must match the bytes present in both directions: 11 is refused for 12 bytes of
    // content just as a cut file is. INT64_MAX is the extreme case, since adding the 56-byte
    // offset to it would overflow.
    const Case cases[] = {
        {"empty", {}},
        {"shorter than the header", ByteVector(good.begin(), good.begin() + 40)},
        {"header without length", ByteVector(good.begin(), good.begin() + 52)},
        {"cut content", ByteVector(good.begin(), good.end() - 1)},
        {"extra content",
         [&] {
             ByteVector b = good;
             b.push_back(0);
             return b;
         }()},
        {"negative length", withLength(-1)},
        {"huge length", withLength(INT64_MAX)},
        {"length too small", withLength(11)},
        {"block counter too near its end for the content", withCounter(0xFFFFFFFF)},
    };
    for (const Case& c : cases) {
        const auto path = PathOf("damaged.x");
        WriteFileBytes(path, c.bytes);
        // Handlers are tried in order, so FileNotFoundError comes first: a damaged file that
        // exists must not be reported as missing. The general error has to name the file.
        try {
            File::ReadAllBytes(path);
            ADD_FAILURE() << c.name << ": read as content";
        } catch (const FileNotFoundError&) {
            ADD_FAILURE() << c.name << ": reported as missing";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("damaged.x"), std::string::npos) << c.name;
        }
    }
}

TEST_F(FileTest, TextIsStrictUtf8WithoutAByteOrderMark) {
    const auto path = PathOf("text.x");
    File::WriteAllText(path, "h\xC3\xA9llo \xE4\xB8\xAD");
    // 1 byte for h, 2 for the accented letter, 3 for "llo", 1 for the space and 3 for the last
    // character make 10. A byte order mark would make it 13.
    EXPECT_EQ(std::filesystem::file_size(path), File::CONTENT_OFFSET + 10);
    EXPECT_EQ(File::ReadAllText(path), "h\xC3\xA9llo \xE4\xB8\xAD");

    // 0xFF occurs nowhere in valid UTF-8.
    EXPECT_THROW(File::WriteAllText(path, "bad \xFF"), std::invalid_argument);
    // 0xC3 opens a two-byte sequence that is cut off here. WriteAllBytes does not check for text,
    // so the bad bytes reach the file and the check on reading is what must refuse them.
    File::WriteAllBytes(path, Bytes("bad \xC3"));
    EXPECT_THROW(File::ReadAllText(path), std::invalid_argument);
    EXPECT_EQ(File::ReadAllBytes(path), Bytes("bad \xC3"));
}

TEST_F(FileTest, ExistsAndCopy) {
    const auto source = PathOf("source.x");
    const auto target = PathOf("target.x");
    EXPECT_FALSE(File::Exists(source));
    EXPECT_FALSE(File::Exists(dir_.Path()));
    File::WriteAllText(source, "copied");
    EXPECT_TRUE(File::Exists(source));

    File::Copy(source, target);
    // The raw files are equal, header included, so Copy draws no new key and does not decode the
    // content.
    EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(source)) << "copied as it is, still scrambled";
    // Without the third argument an existing target is an error.
    EXPECT_THROW(File::Copy(source, target), std::filesystem::filesystem_error);

    File::WriteAllText(source, "newer");
    File::Copy(source, target, true);
    EXPECT_EQ(File::ReadAllText(target), "newer");
    // Permission to overwrite does not excuse a missing source.
    EXPECT_THROW(File::Copy(PathOf("missing.x"), target, true), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace tessaro::core::io
