/*
 * Downloads one file from a local server through HttpDownloadComponent and checks resuming, digest
 * checks, retries and the handling of the partial file. An attempt sends a HEAD, then a GET if
 * bytes are still missing; the bytes go to a partial file that is moved to the target once it is
 * complete. Tests plan server faults or seed a partial file, call Run, and then read the server's
 * request log to see what was really asked for. Run steps the frames, as the component works from
 * the engine's frame loop.
 */
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/AssetsFileSystem.h"
#include "core/InvariantText.h"
#include "core/utilities/CryptoUtility.h"
#include "tests/support/Bytes.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "updater/HttpDownloadComponent.h"

namespace bingo {
namespace {

using devserver::Fault;
using devserver::RecordedRequest;
using tessaro::core::utilities::CryptoUtility;
using tessaro::core::utilities::HashType;
using State = HttpDownloadComponent::DownloadState;

constexpr const char* kPath = "/files/a.bin";
constexpr std::size_t kSize = 10000;
constexpr std::size_t kHeld = 4000;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class HttpDownloadComponentTest : public testing::DevServerFixture {
protected:
    HttpDownloadComponentTest() : content_(testing::SampleBytes(kSize)) {
        AssetsFileSystem::ResetForTesting();
        // Content paths are relative to the server's root, so the leading slash of kPath is
        // dropped.
        WriteContent(std::string(kPath).substr(1), testing::Text(content_));
        md5_ = CryptoUtility::GetHash(content_, HashType::MD5);
        core_ = &Engine().CreateObject("downloader").AddComponent<HttpDownloadComponent>();
        target_ = AssetsFileSystem::GetWritePath("sets/a.bin", false, std::nullopt).value();
    }
    ~HttpDownloadComponentTest() override { AssetsFileSystem::ResetForTesting(); }

    // Starts a download and runs frames until its report; none when it never came.
    std::optional<bool> Run(const std::string& md5, const std::string& path = kPath) {
        // No report gives nullopt, which equals neither true nor false, so a download that hangs
        // fails either comparison in the tests.
        std::vector<bool> reports;
        core_->Download(Url(path), target_, md5, [&reports](bool ok) { reports.push_back(ok); });
        PumpUntil([&] { return !reports.empty(); }, 1000, 0.1);
        // 40 frames of 0.1 s make 4 s, longer than the 3 s wait before a retry, so a retry started
        // by mistake would be seen too.
        StepFrames(40, 0.1);  // time for a second report or a stray request to show
        EXPECT_LE(reports.size(), 1u);
        EXPECT_TRUE(core_->IsCanWorking());
        if (reports.empty()) return std::nullopt;
        return reports.front();
    }

    std::string Partial(const std::string& md5) const {
        return HttpDownloadComponent::TemporaryPathFor(target_, md5).value();
    }
    // The folder is created first because no download may have run yet. The digest is part of the
    // partial file's path, so it must be the one later passed to Run.
    void SeedPartial(const std::string& md5, std::span<const std::uint8_t> bytes) {
        const std::filesystem::path partial = Partial(md5);
        std::filesystem::create_directories(partial.parent_path());
        testing::WriteFileBytes(partial, bytes);
    }
    std::vector<std::uint8_t> Held(std::size_t count) const {
        return {content_.begin(), content_.begin() + static_cast<std::ptrdiff_t>(count)};
    }
    // Plans `fault` for the next GET of the file; the HEAD before it goes right.
    void PlanForNextGet(Fault fault) {
        // Planned faults are used up one per request to the path, in order. The empty fault serves
        // the HEAD and the second one hits the GET, so one call covers one attempt.
        Server().Faults().Add(kPath, Fault{});
        Server().Faults().Add(kPath, std::move(fault));
    }
    // Keeps the order of the log, so in the resume and retry tests gets[1] is the second attempt.
    std::vector<RecordedRequest> Requests(const std::string& method) {
        std::vector<RecordedRequest> found;
        for (auto& request : Server().Requests().ForPath(kPath))
            if (request.method == method) found.push_back(std::move(request));
        return found;
    }
    bool TargetIsTheFile() const {
        return std::filesystem::exists(target_) && testing::ReadFileBytes(target_) == content_;
    }

    std::vector<std::uint8_t> content_;
    std::string md5_;
    std::string target_;
    HttpDownloadComponent* core_ = nullptr;
};

TEST_F(HttpDownloadComponentTest, FetchesAFileWholeChecksItAndMovesItIntoPlace) {
    // Hex digests carry no case.
    EXPECT_EQ(Run(Upper(md5_)), true);
    EXPECT_TRUE(TargetIsTheFile());
    EXPECT_FALSE(std::filesystem::exists(Partial(md5_)));
    const auto gets = Requests("GET");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_FALSE(gets[0].Header("Range"));
    EXPECT_EQ(Requests("HEAD").size(), 1u);
    EXPECT_EQ(core_->Progress(), 0.0f);  // cleared with the call
}

TEST_F(HttpDownloadComponentTest, ResumesACutDownloadFromTheBytesHeld) {
    PlanForNextGet(Fault::CutAfter(kHeld));
    EXPECT_EQ(Run(md5_), true);
    EXPECT_TRUE(TargetIsTheFile());
    const auto gets = Requests("GET");
    ASSERT_EQ(gets.size(), 2u);
    // Bytes 0 to 3999 are held, so the range starts at 4000. Its end is the file's length, one
    // past the last byte 9999, and HTTP lets a server cut such a range at the end of the file.
    EXPECT_EQ(gets[1].Header("Range"), "bytes=4000-10000");
    // The server sends no validator, so none is claimed.
    EXPECT_FALSE(gets[1].Header("If-Range"));
}

// An answer that does not continue the partial file exactly must not land in it. Without a digest
// to catch it, appending would move a broken file into place.
TEST_F(HttpDownloadComponentTest, AnswersThatDoNotContinueThePartialFileNeverLandInIt) {
    struct Case {
        const char* name;
        Fault fault;
        std::size_t gets;
    };
    // The two tags take 6 + 7 = 13 characters, so 5987 fillers bring the page to 6000, exactly the
    // missing length. A check of the length alone would accept it.
    const std::string page = "<html>" + std::string(kSize - kHeld - 13, 'x') + "</html>";
    ASSERT_EQ(page.size(), kSize - kHeld);  // the length the rest of the file would have
    const std::vector<Case> cases{
        {"server ignores the range: the whole file starts it again", Fault::IgnoreRange(), 1},
        {"range labelled with another first byte", Fault::MislabelRange(), 2},
        {"error status with a page body", Fault::Page(500, page), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the target are cleared per case, so the count and the file belong to this
        // download alone.
        Server().Requests().Clear();
        std::filesystem::remove(target_);
        SeedPartial("", Held(kHeld));
        PlanForNextGet(c.fault);
        EXPECT_EQ(Run(""), true);
        EXPECT_TRUE(TargetIsTheFile());
        // A whole-file answer is used in the same attempt, so one GET is enough. The other two
        // answers are thrown away and cost a second GET.
        EXPECT_EQ(Requests("GET").size(), c.gets);
    }
}

TEST_F(HttpDownloadComponentTest, ADigestMismatchDeletesThePartialFileAndRetriesFromTheStart) {
    PlanForNextGet(Fault::Corrupt(5000));
    EXPECT_EQ(Run(md5_), true);
    EXPECT_TRUE(TargetIsTheFile());
    const auto gets = Requests("GET");
    ASSERT_EQ(gets.size(), 2u);
    // A cut download keeps its partial file, but after a wrong digest nobody knows which bytes are
    // bad. The file is dropped and the next GET asks for everything.
    EXPECT_FALSE(gets[1].Header("Range"));

    // Spoilt every time: four attempts, then false, and nothing left behind.
    std::filesystem::remove(target_);
    Server().Requests().Clear();
    // One plan per attempt: the first try and three retries, each with its own HEAD and GET.
    for (int attempt = 0; attempt < 4; ++attempt) PlanForNextGet(Fault::Corrupt(5000));
    EXPECT_EQ(Run(md5_), false);
    EXPECT_EQ(Requests("GET").size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(target_));
    EXPECT_FALSE(std::filesystem::exists(Partial(md5_)));
}

TEST_F(HttpDownloadComponentTest, APartialFileAsLongAsTheFileIsJudgedWithoutAGet) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> partial;
        std::size_t gets;
    };
    std::vector<std::uint8_t> longer = content_;
    longer.push_back(0);
    std::vector<std::uint8_t> wrong = content_;
    // XOR with 0xFF changes the byte whatever its value, so the length stays right and only the
    // digest can tell.
    wrong[10] ^= 0xFF;
    const std::vector<Case> cases{
        {"whole and right: moved into place", content_, 0},
        {"longer than the file: deleted, fetched again from the start", longer, 1},
        {"whole but wrong: deleted, fetched again from the start", wrong, 1},
    };
    // The HEAD gives the file's length. 10000 bytes held are checked by digest without a GET,
    // while 10001 bytes cannot be a beginning of the file and are deleted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server().Requests().Clear();
        std::filesystem::remove(target_);
        SeedPartial(md5_, c.partial);
        EXPECT_EQ(Run(md5_), true);
        EXPECT_TRUE(TargetIsTheFile());
        const auto gets = Requests("GET");
        ASSERT_EQ(gets.size(), c.gets);
        for (const auto& get : gets) EXPECT_FALSE(get.Header("Range"));
    }
}

// A link planted where the partial file goes is removed, never followed: the download starts afresh
// and nothing outside the data folder is written or created.
TEST_F(HttpDownloadComponentTest, ALinkPlantedAtThePartialFileIsRemovedAndTheFileFetchedAfresh) {
    const testing::TempDir outside;
    const std::filesystem::path held = outside.Path() / "held.bin";
    const std::filesystem::path missing = outside.Path() / "missing.bin";
    const auto before = testing::Bytes("outside the data folder");
    testing::WriteFileBytes(held, before);
    // The existing file would show bytes written through the link, and the missing one would show
    // a file created through it.
    for (const std::filesystem::path& linkTarget : {held, missing}) {
        SCOPED_TRACE(linkTarget.string());
        Server().Requests().Clear();
        std::filesystem::remove(target_);
        const std::filesystem::path partial = Partial(md5_);
        std::filesystem::create_directories(partial.parent_path());
        std::filesystem::create_symlink(linkTarget, partial);
        EXPECT_EQ(Run(md5_), true);
        EXPECT_TRUE(TargetIsTheFile());
        const auto gets = Requests("GET");
        EXPECT_EQ(gets.size(), 1u);
        for (const auto& get : gets) EXPECT_FALSE(get.Header("Range"));
        // symlink_status looks at the link itself and not at its target. A path that no longer
        // exists is no link either, so the check also holds once the partial file has been moved
        // away.
        EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(partial)));
    }
    EXPECT_EQ(testing::ReadFileBytes(held), before);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(HttpDownloadComponentTest, AFailedHeadIsRetriedThreeTimesThreeSecondsApart) {
    Server().Faults().Always(kPath, Fault::Status(404));
    std::vector<bool> reports;
    core_->Download(Url(kPath), target_, md5_, [&reports](bool ok) { reports.push_back(ok); });
    ASSERT_TRUE(PumpUntil([&] { return core_->State() == State::WaitToRetry; }));
    EXPECT_EQ(Requests("HEAD").size(), 1u);
    // The first HEAD has failed and the 3 s wait has begun; 29 frames of 0.1 s stay just short of
    // it. The next wait allows 5 s, enough for the second HEAD to arrive.
    StepFrames(29, 0.1);  // 2.9 s: still waiting
    EXPECT_EQ(Requests("HEAD").size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return Requests("HEAD").size() == 2u; }, 50, 0.1));

    ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }, 1000, 0.1));
    EXPECT_EQ(reports, std::vector<bool>{false});
    // One try and three retries. A failed HEAD ends its attempt, so no GET is sent.
    EXPECT_EQ(Requests("HEAD").size(), 4u);
    EXPECT_TRUE(Requests("GET").empty());
    EXPECT_TRUE(core_->IsCanWorking());
}

// Storage that refuses the partial file counts as failed attempts; the component never sticks.
TEST_F(HttpDownloadComponentTest, StorageErrorsCountAsFailedAttemptsAndNeverStickTheComponent) {
    {
        // A full disk: writes stop part-way.
        const testing::FileSizeLimit limit(kHeld);
        // The limit lasts as long as this block. The first attempt can store 4000 bytes, and the
        // later ones cannot add to them.
        EXPECT_EQ(Run(md5_), false);
    }
    EXPECT_EQ(Requests("GET").size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(target_));
    // With room again, the next call resumes what the full disk let through.
    Server().Requests().Clear();
    EXPECT_EQ(Run(md5_), true);
    EXPECT_TRUE(TargetIsTheFile());
    ASSERT_EQ(Requests("GET").size(), 1u);
    // A failed write keeps the partial file, unlike a wrong digest: the range starts at the 4000
    // bytes stored under the limit.
    EXPECT_EQ(Requests("GET")[0].Header("Range"), "bytes=4000-10000");

    // A cache folder that cannot be used (the tests run as root, where no folder is read-only: a
    // plain file stands where the folder should be).
    std::filesystem::remove(target_);
    const auto cache = std::filesystem::path(Partial(md5_)).parent_path();
    // The folder has to go before a plain file can take its name. With that file in the way the
    // partial file cannot be created, so each attempt fails until false is reported.
    std::filesystem::remove_all(cache);
    testing::WriteFileBytes(cache, testing::Bytes("not a folder"));
    EXPECT_EQ(Run(md5_), false);
    EXPECT_FALSE(std::filesystem::exists(target_));
}

TEST_F(HttpDownloadComponentTest, ARangedRequestCarriesTheValidatorOfTheHeadAnswer) {
    const std::string body = testing::Text(content_);
    // The body is captured by value because the server keeps the handler after this scope has
    // ended. httplib answers HEAD requests through the Get handler too, so the tag is known before
    // the GET.
    Server().Get("/tagged/a.bin", [body](const httplib::Request&, httplib::Response& response) {
        response.set_header("ETag", "\"v1\"");
        response.set_content(body, "application/octet-stream");
    });
    SeedPartial(md5_, Held(kHeld));
    EXPECT_EQ(Run(md5_, "/tagged/a.bin"), true);
    EXPECT_TRUE(TargetIsTheFile());
    const auto gets = Server().Requests().ForPath("/tagged/a.bin");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[1].method, "GET");
    // The quotes are part of an entity tag and must be sent back unchanged. If-Range asks for the
    // rest only if the tag still matches, and for the whole file otherwise, so two versions are
    // not joined.
    EXPECT_EQ(gets[1].Header("If-Range"), "\"v1\"");
}

TEST_F(HttpDownloadComponentTest, PartialFilesAreOnePerFinalPathAndDigest) {
    const auto partial = [](const char* path, const char* md5) {
        return HttpDownloadComponent::TemporaryPathFor(path, md5).value();
    };
    // The folder, the extension and the digest each change the path, so two downloads cannot share
    // a partial file by accident. The case of the digest does not change it.
    EXPECT_NE(partial("/r/a/x.bin", "ab"), partial("/r/b/x.bin", "ab"));
    EXPECT_NE(partial("/r/a/x.bin", "ab"), partial("/r/a/x.txt", "ab"));
    EXPECT_NE(partial("/r/a/x.bin", "ab"), partial("/r/a/x.bin", "cd"));  // a newer version of the file
    EXPECT_EQ(partial("/r/a/x.bin", "ab"), partial("/r/a/x.bin", "AB"));
    EXPECT_NE(partial("/r/a/x.bin", "ab").find("/assets/g_caches/"), std::string::npos);
}

TEST_F(HttpDownloadComponentTest, ClearEndsARunningCallWithoutACallback) {
    // The delay holds back the answer to the first request, so the call is still running when
    // Clear comes.
    Server().Faults().Add(kPath, Fault::Delay(std::chrono::milliseconds(200)));
    bool called = false;
    core_->Download(Url(kPath), target_, md5_, [&called](bool) { called = true; });
    core_->Download(Url(kPath), target_, "", [&called](bool) { called = true; });  // busy: ignored
    Step(0.1);
    core_->Clear();
    // 60 frames of 0.1 s run well past the 3 s retry wait, so a late answer or a retry would show
    // as a callback or a file.
    StepFrames(60, 0.1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(core_->IsCanWorking());
    EXPECT_FALSE(std::filesystem::exists(target_));
}

}  // namespace
}  // namespace bingo
