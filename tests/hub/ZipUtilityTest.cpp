/*
 * Exercises ZipUtility and FolderArchive on real files in a temporary folder: zlib streams held in
 * memory, single files packed with bzip2, and folders packed as archives. The round-trip tests
 * pack, unpack and compare with the input, while the failure tests feed cut, altered or hostile
 * data and then check that the target on disk is absent or unchanged. The fixture counts log
 * records of Exception level through a callback, so a test can tell whether a call that returned
 * false also logged its failure. ArchiveBuilder writes archives straight through libarchive, which
 * lets the tests include links, pipes and parent steps.
 */
#include <memory>

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include "core/BLog.h"
#include "hub/FolderArchive.h"
#include "hub/ZipUtility.h"
#include "hub/log/FileUtility.h"
#include "platform/engine/Mutex.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FileNames;
using testing::SampleBytes;
using Strings = std::vector<std::string>;

class ZipUtilityTest : public ::testing::Test {
protected:
    ZipUtilityTest() {
        // The callback captures this and shares the counter with the test body, so both sides take
        // mutex_.
        BLog::RegisterCallback([this](ELogLevel level, const std::string&) {
            const engine::MutexLock lock(mutex_);
            if (level == ELogLevel::Exception) ++exceptions_;
        });
    }
    // A destructor's body runs before the members are destroyed, so the log is reset while mutex_
    // and exceptions_ still exist for the callback to use.
    ~ZipUtilityTest() override { BLog::ResetForTesting(); }

    fs::path Path(const std::string& relative) const { return dir_.Path() / relative; }
    int Exceptions() {
        const engine::MutexLock lock(mutex_);
        return exceptions_;
    }

    testing::TempDir dir_;

private:
    engine::Mutex mutex_;
    int exceptions_ BINGO_GUARDED_BY(mutex_) = 0;
};

TEST_F(ZipUtilityTest, ZlibStreamsRoundTrip) {
    for (const auto& content : {std::vector<std::uint8_t>{}, Bytes("hello, hello, hello"),
                                SampleBytes(100'000), std::vector<std::uint8_t>(3'000'000, 'z')}) {
        const auto packed = ZipUtility::Compress(content);
        // Even empty input gives a complete stream: two header bytes, some block data and a
        // four-byte checksum, hence the lower bound of six.
        ASSERT_GE(packed.size(), 6u);
        EXPECT_EQ(packed[0], 0x78);  // the zlib header of the best compression
        EXPECT_EQ(packed[1], 0xDA);
        EXPECT_EQ(ZipUtility::Decompress(packed), content) << content.size();
    }
}

TEST_F(ZipUtilityTest, DecompressReadsTheStreamInsideARangeAndChecksTheRange) {
    const auto packed = ZipUtility::Compress(Bytes("inner"));
    std::vector<std::uint8_t> framed = Bytes("head");
    framed.insert(framed.end(), packed.begin(), packed.end());
    framed.insert(framed.end(), {'t', 'a', 'i', 'l'});
    // The stream starts at offset 4, after "head", and the count stops it before "tail", so
    // neither neighbour may disturb the result.
    EXPECT_EQ(ZipUtility::Decompress(framed, 4, packed.size()), Bytes("inner"));
    // The start alone is out of range here, which must be refused although no bytes are asked for.
    EXPECT_THROW(ZipUtility::Decompress(framed, framed.size() + 1, 0), std::out_of_range);
    EXPECT_THROW(ZipUtility::Decompress(framed, 4, framed.size()), std::out_of_range);
    // In size_t arithmetic 1 + SIZE_MAX wraps to 0, so a check that compares offset plus count
    // with the size would let this through. Comparing the count with the bytes left after the
    // offset does not wrap.
    EXPECT_THROW(ZipUtility::Decompress(framed, 1, SIZE_MAX), std::out_of_range);
}

TEST_F(ZipUtilityTest, CutCorruptOrOversizedStreamsAreErrorsNotLoops) {
    const auto content = SampleBytes(50'000);
    const auto packed = ZipUtility::Compress(content);
    // The cuts leave nothing, half the header, the header alone, half the stream, and everything
    // but the last checksum byte. The last one matters because the content may be fully decoded by
    // then, yet the stream is still incomplete.
    for (const std::size_t cut :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, packed.size() / 2, packed.size() - 1}) {
        EXPECT_THROW(ZipUtility::Decompress(packed, 0, cut), std::runtime_error) << cut;
    }
    auto corrupt = packed;
    corrupt[packed.size() / 2] ^= 0xFF;
    EXPECT_THROW(ZipUtility::Decompress(corrupt), std::runtime_error);
    // The last byte belongs to the Adler-32 checksum, so the compressed data itself is intact and
    // the error has to come from comparing checksums.
    auto badTrailer = packed;
    badTrailer.back() ^= 0x01;
    EXPECT_THROW(ZipUtility::Decompress(badTrailer), std::runtime_error);
    EXPECT_THROW(ZipUtility::Decompress(Bytes("not zlib at all")), std::runtime_error);

    // The fourth argument caps the unpacked size, and the cap is inclusive: 1,000,000 bytes fail
    // at 999,999 and pass at 1,000,000. The error is std::length_error, which is not a
    // std::runtime_error, so a caller can tell an oversized stream from a damaged one.
    const auto bomb = ZipUtility::Compress(std::vector<std::uint8_t>(1'000'000, 0));
    EXPECT_THROW(ZipUtility::Decompress(bomb, 0, bomb.size(), 999'999), std::length_error);
    EXPECT_EQ(ZipUtility::Decompress(bomb, 0, bomb.size(), 1'000'000).size(), 1'000'000u);
}

TEST_F(ZipUtilityTest, FilesRoundTripThroughBzip2AndFailuresLeaveNoTarget) {
    const auto content = SampleBytes(300'000, 7);
    testing::WriteFileBytes(Path("hour.log"), content);
    ASSERT_TRUE(ZipUtility::ZipFile(Path("hour.log"), Path("hour.tar.gz")));
    EXPECT_EQ(testing::ReadFileBytes(Path("hour.tar.gz"))[0], 'B');  // a bare bzip2 stream, whatever the name
    ASSERT_TRUE(ZipUtility::UnzipFile(Path("hour.tar.gz"), Path("back.log")));
    EXPECT_EQ(testing::ReadFileBytes(Path("back.log")), content);
    EXPECT_EQ(Exceptions(), 0);

    // An existing target has to survive a failed ZipFile, so the source must prove readable before
    // the old archive is replaced.
    FileUtility::CreateFile(Path("old.tar.gz"), "the previous archive");
    EXPECT_FALSE(ZipUtility::ZipFile(Path("missing.log"), Path("old.tar.gz")));
    EXPECT_EQ(FileUtility::ReadFile(Path("old.tar.gz")), "the previous archive");

    auto cut = testing::ReadFileBytes(Path("hour.tar.gz"));
    cut.resize(cut.size() / 2);
    testing::WriteFileBytes(Path("cut.tar.gz"), cut);
    EXPECT_FALSE(ZipUtility::UnzipFile(Path("cut.tar.gz"), Path("cut.log")));
    EXPECT_FALSE(fs::exists(Path("cut.log")));
    // One record comes from the missing source and one from the cut archive; the successful calls
    // before them added none.
    EXPECT_EQ(Exceptions(), 2);
}

TEST_F(ZipUtilityTest, FoldersRoundTripWithNamesRelativeToTheFolder) {
    const fs::path logs = Path("logs");
    FileUtility::CreateFile(logs / "a.txt", "a");
    FileUtility::CreateFile(logs / "sub" / "logs" / "b.txt", "b");  // repeats the folder's name
    FileUtility::CreateFile(logs / "sub" / "c.txt", "c");
    FileUtility::CreateFile(Path("outside.txt"), "outside");
    fs::create_symlink(Path("outside.txt"), logs / "link.txt");
    // This link leads back to the folder that contains logs, so a walk that followed it would come
    // round to logs again.
    fs::create_directory_symlink(dir_.Path(), logs / "loop");

    // The comparison is ordered, so the paths must come back sorted: sub/c.txt precedes
    // sub/logs/b.txt. Neither link is listed.
    EXPECT_EQ(ZipUtility::GetFilesRecursive(logs),
              (Strings{(logs / "a.txt").string(), (logs / "sub/c.txt").string(),
                       (logs / "sub/logs/b.txt").string()}));

    ASSERT_TRUE(ZipUtility::ZipFolder(logs, Path("all.tar.gz"), true));
    ASSERT_TRUE(ZipUtility::UnzipFolder(Path("all.tar.gz"), Path("out")));
    EXPECT_EQ(FileNames(Path("out")), (Strings{"a.txt", "sub"}));
    EXPECT_EQ(FileUtility::ReadFile(Path("out/sub/logs/b.txt")), "b");
    EXPECT_EQ(FileUtility::ReadFile(Path("out/sub/c.txt")), "c");

    // With false as the last argument the files directly in the folder are packed, and sub does
    // not appear even as an empty folder.
    ASSERT_TRUE(ZipUtility::ZipFolder(logs, Path("top.tar.gz"), false));
    ASSERT_TRUE(ZipUtility::UnzipFolder(Path("top.tar.gz"), Path("top")));
    EXPECT_EQ(FileNames(Path("top")), (Strings{"a.txt"}));

    EXPECT_FALSE(ZipUtility::ZipFolder(Path("no such folder"), Path("none.tar.gz"), true));
    EXPECT_FALSE(fs::exists(Path("none.tar.gz")));
}

// A tar.gz written entry by entry, hostile ones included.
class ArchiveBuilder {
public:
    explicit ArchiveBuilder(const fs::path& file) : writer_(archive_write_new(), &archive_write_free) {
        // libarchive accepts the format and filter only before the archive is opened, so the order
        // of these calls matters.
        archive_write_set_format_pax_restricted(writer_.get());
        archive_write_add_filter_gzip(writer_.get());
        archive_write_open_filename(writer_.get(), file.c_str());
    }
    ArchiveBuilder& File(const std::string& name, const std::string& content) {
        return Add(name, AE_IFREG, content, nullptr, nullptr);
    }
    ArchiveBuilder& Folder(const std::string& name) { return Add(name, AE_IFDIR, "", nullptr, nullptr); }
    ArchiveBuilder& Symlink(const std::string& name, const char* to) {
        return Add(name, AE_IFLNK, "", to, nullptr);
    }
    ArchiveBuilder& Hardlink(const std::string& name, const char* to) {
        return Add(name, AE_IFREG, "", nullptr, to);
    }
    ArchiveBuilder& Fifo(const std::string& name) { return Add(name, AE_IFIFO, "", nullptr, nullptr); }
    void Close() { archive_write_close(writer_.get()); }

private:
    ArchiveBuilder& Add(const std::string& name, unsigned type, const std::string& content,
                        const char* symlink, const char* hardlink) {
        const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                                  &archive_entry_free);
        archive_entry_set_pathname(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), type);
        archive_entry_set_perm(entry.get(), 0644);
        // The size goes into the header ahead of the data, so it must be set before
        // archive_write_header and match the content written afterwards.
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(content.size()));
        if (symlink != nullptr) archive_entry_set_symlink(entry.get(), symlink);
        if (hardlink != nullptr) archive_entry_set_hardlink(entry.get(), hardlink);
        archive_write_header(writer_.get(), entry.get());
        if (!content.empty()) archive_write_data(writer_.get(), content.data(), content.size());
        return *this;
    }
    std::unique_ptr<archive, decltype(&archive_write_free)> writer_;
};

TEST_F(ZipUtilityTest, HostileArchivesAreRefusedWholeAndWriteNothing) {
    struct Case {
        const char* what;
        std::function<void(ArchiveBuilder&)> add;
    };
    // The first three names all resolve to evil.txt beside the target folder, the path checked
    // below. For example, a/../../evil.txt enters a, returns to target and then steps out of it.
    const std::vector<Case> cases{
        {"parent step", [](ArchiveBuilder& a) { a.File("../evil.txt", "x"); }},
        {"parent step inside", [](ArchiveBuilder& a) { a.File("a/../../evil.txt", "x"); }},
        {"absolute", [this](ArchiveBuilder& a) { a.File(Path("evil.txt").string(), "x"); }},
        {"symbolic link", [](ArchiveBuilder& a) { a.Symlink("link", "/etc/passwd"); }},
        {"hard link", [](ArchiveBuilder& a) { a.Hardlink("hard", "/etc/passwd"); }},
        {"fifo", [](ArchiveBuilder& a) { a.Fifo("pipe"); }},
        {"empty name", [](ArchiveBuilder& a) { a.File("./", "x"); }},
    };
    for (const Case& c : cases) {
        // Leftovers of the previous case would make the checks below fail for the wrong reason.
        fs::remove_all(Path("target"));
        fs::remove(Path("evil.txt"));
        ArchiveBuilder builder(Path("hostile.tar.gz"));
        // This entry is valid and comes first, so an extractor that wrote entries as it read them
        // would already have created it.
        builder.File("first.txt", "written before the bad entry");  // must not be written either
        c.add(builder);
        builder.Close();
        EXPECT_FALSE(ZipUtility::UnzipFolder(Path("hostile.tar.gz"), Path("target"))) << c.what;
        EXPECT_FALSE(fs::exists(Path("target/first.txt"))) << c.what;
        EXPECT_FALSE(fs::exists(Path("evil.txt"))) << c.what;
    }
}

// A link can stand in two places. As a folder on the way to an entry it makes the extraction fail;
// at the entry's own name it gives way to a regular file. In both cases the file it leads to keeps
// its content.
TEST_F(ZipUtilityTest, ExtractionNeverWritesThroughALinkAlreadyInTheTarget) {
    FileUtility::CreateFile(Path("elsewhere/secret.txt"), "secret");
    fs::create_directories(Path("target"));
    fs::create_directory_symlink(Path("elsewhere"), Path("target/dir"));
    fs::create_symlink(Path("elsewhere/secret.txt"), Path("target/file.txt"));

    ArchiveBuilder(Path("through.tar.gz")).File("dir/secret.txt", "overwritten").Close();
    EXPECT_FALSE(ZipUtility::UnzipFolder(Path("through.tar.gz"), Path("target")));
    EXPECT_EQ(FileUtility::ReadFile(Path("elsewhere/secret.txt")), "secret");

    ArchiveBuilder over(Path("over.tar.gz"));
    over.File("file.txt", "a file of the archive");
    over.Close();
    ASSERT_TRUE(ZipUtility::UnzipFolder(Path("over.tar.gz"), Path("target")));
    EXPECT_FALSE(fs::is_symlink(Path("target/file.txt")));  // the link itself was replaced
    EXPECT_EQ(FileUtility::ReadFile(Path("target/file.txt")), "a file of the archive");
    EXPECT_EQ(FileUtility::ReadFile(Path("elsewhere/secret.txt")), "secret");
}

TEST_F(ZipUtilityTest, ExtractionStopsAtItsLimitsAndOnCutArchives) {
    ArchiveBuilder builder(Path("big.tar.gz"));
    builder.Folder("d").File("d/one.txt", std::string(600, 'a')).File("two.txt", std::string(600, 'b'));
    builder.Close();
    // The limits are total bytes, then entries. The archive holds 600 + 600 = 1200 bytes in three
    // entries, as the folder counts too, so 1000 bytes or 2 entries are too few while exactly
    // {1200, 3} passes. Extract throws, whereas UnzipFolder answers false.
    EXPECT_THROW(FolderArchive::Extract(Path("big.tar.gz"), Path("t1"), {1000, 10}), std::length_error);
    EXPECT_THROW(FolderArchive::Extract(Path("big.tar.gz"), Path("t2"), {10'000, 2}), std::length_error);
    EXPECT_FALSE(fs::exists(Path("t1")));
    FolderArchive::Extract(Path("big.tar.gz"), Path("t3"), {1200, 3});
    EXPECT_EQ(FileUtility::ReadFile(Path("t3/d/one.txt")), std::string(600, 'a'));

    auto cut = testing::ReadFileBytes(Path("big.tar.gz"));
    // A gzip stream ends in an eight-byte trailer, so losing twelve bytes removes it and the last
    // four bytes of compressed data.
    cut.resize(cut.size() - 12);
    testing::WriteFileBytes(Path("cut.tar.gz"), cut);
    EXPECT_FALSE(ZipUtility::UnzipFolder(Path("cut.tar.gz"), Path("t4")));
    EXPECT_FALSE(fs::exists(Path("t4")));
}

}  // namespace
}  // namespace bingo
