/*
 * Checks MD5 and SHA-1 digests, both of bytes in memory and of files, against published values in
 * lower-case hex. The two overloads must agree, also for a file too large for one read. Hashing
 * must leave the file's permissions and modification time alone, and a path that cannot be read
 * has to raise an error that names it.
 */
#include <system_error>

#include <gtest/gtest.h>

#include "core/utilities/CryptoUtility.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"

namespace tessaro::core::utilities {
namespace {

using bingo::testing::Bytes;

struct DigestCase {
    const char* input;
    HashType type;
    const char* digest;
};

// RFC 1321 and FIPS 180 digests; any type other than MD5 means SHA-1.
const DigestCase kDigests[] = {
    {"abc", HashType::MD5, "900150983cd24fb0d6963f7d28e17f72"},
    {"", HashType::MD5, "d41d8cd98f00b204e9800998ecf8427e"},
    {"abc", HashType::SHA1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"", HashType::SHA1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"abc", static_cast<HashType>(7), "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"", static_cast<HashType>(-1), "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
};

TEST(CryptoUtilityTest, DigestsOfBytesAndFilesAreTheStandardOnesInLowerCaseHex) {
    bingo::testing::TempDir dir;
    for (const DigestCase& c : kDigests) {
        const auto path = dir.Path() / "input";
        bingo::testing::WriteFileBytes(path, Bytes(c.input));
        EXPECT_EQ(CryptoUtility::GetHash(Bytes(c.input), c.type), c.digest);
        EXPECT_EQ(CryptoUtility::GetHash(path, c.type), c.digest);
    }
}

TEST(CryptoUtilityTest, AFileLargerThanOneChunkHashesLikeItsBytes) {
    bingo::testing::TempDir dir;
    const auto path = dir.Path() / "large";
    // This is 196,613 bytes, three times 64 KiB and five more, so a reader that works in 64 KiB
    // chunks ends with a short one. Hashing a full buffer there would change the digest.
    const auto content = bingo::testing::SampleBytes(3 * 64 * 1024 + 5);
    bingo::testing::WriteFileBytes(path, content);
    for (const HashType type : {HashType::MD5, HashType::SHA1}) {
        EXPECT_EQ(CryptoUtility::GetHash(path, type), CryptoUtility::GetHash(content, type));
    }
}

TEST(CryptoUtilityTest, HashingAFileOnlyReadsIt) {
    bingo::testing::TempDir dir;
    const auto path = dir.Path() / "read-only";
    bingo::testing::WriteFileBytes(path, Bytes("abc"));
    namespace fs = std::filesystem;
    // Without write permission, an ordinary user's attempt to open the file for writing fails, so
    // hashing has to manage with read access.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    const auto before = fs::last_write_time(path);

    EXPECT_EQ(CryptoUtility::GetHash(path, HashType::MD5), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(fs::last_write_time(path), before);
}

TEST(CryptoUtilityTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
    bingo::testing::TempDir dir;
    // The folder itself is the second case: it exists, but its content cannot be read as a file's.
    for (const auto& path : {dir.Path() / "missing", dir.Path()}) {
        try {
            CryptoUtility::GetHash(path, HashType::MD5);
            ADD_FAILURE() << "hashed " << path;
        } catch (const std::system_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tessaro::core::utilities
