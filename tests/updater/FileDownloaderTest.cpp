/*
 * Checks how a FileDownloader fetches one file from several sources, each a different path on one
 * local test server. The fixture builds the file entry, gives the downloader an
 * HttpDownloadComponent to work through and collects the reports in a list. An Owner component in
 * the same engine drives the downloader, so the work goes on only while a test runs frames. The
 * server's request log then shows which sources were tried and how often.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AssetsFileSystem.h"
#include "core/utilities/CryptoUtility.h"
#include "tests/support/Bytes.h"
#include "tests/support/DevServerFixture.h"
#include "updater/FileDownloader.h"
#include "updater/HttpDownloadComponent.h"

namespace bingo {
namespace {

using devserver::Fault;
using tessaro::core::utilities::CryptoUtility;
using tessaro::core::utilities::HashType;

// Steps the downloader once per frame, as its owner does.
class Owner final : public engine::Component {
public:
    FileDownloader* downloader = nullptr;

protected:
    void OnUpdate() override {
        if (downloader != nullptr) downloader->Update();
    }
};

class FileDownloaderTest : public testing::DevServerFixture {
protected:
    FileDownloaderTest() : content_(testing::Text(testing::SampleBytes(3000))) {
        AssetsFileSystem::ResetForTesting();
        entry_.N = "maps/level1.bin";
        entry_.S = static_cast<std::int32_t>(content_.size());
        entry_.H = CryptoUtility::GetHash(testing::Bytes(content_), HashType::MD5);
        // Path, size and digest joined by '#'. The 3000 repeats the length given to SampleBytes,
        // so the two change together.
        entry_.RN = "maps/level1.bin#3000#" + entry_.H;
        DeferredDownloadConfig sources;
        sources.cdnUrl = Url("/cdn");
        sources.cdnUrl2 = Url("/cdn2");
        sources.ossUrl = Url("/oss");
        auto& object = Engine().CreateObject("deferred");
        auto& core = object.AddComponent<HttpDownloadComponent>();
        downloader_ = std::make_unique<FileDownloader>(core, sources);
        downloader_->SetDownloadCallBack([this](bool ok) { reports_.push_back(ok); });
        object.AddComponent<Owner>().downloader = downloader_.get();
    }
    ~FileDownloaderTest() override { AssetsFileSystem::ResetForTesting(); }

    // The remote path of the entry under a source's base.
    std::string RemotePath(const std::string& base) const {
        return base + "/maps/level1.bin#3000#" + entry_.H;
    }
    // An attempt opens with one HEAD, so the HEADs under a base count the attempts made there.
    std::size_t Heads(const std::string& base) {
        std::size_t count = 0;
        for (const auto& request : Server().Requests().ForPath(RemotePath(base)))
            count += request.method == "HEAD";
        return count;
    }
    std::string LocalPath() const { return FileDownloader::LocalPathOf(entry_).value(); }
    // True means that a report came, not that it was good; reports_ tells that. The 20 further
    // frames make 5 s of frame time, longer than the 3 s wait before a retry, so a late second
    // report would show.
    bool Run() {
        downloader_->Download(entry_);
        const bool reported = PumpUntil([&] { return !reports_.empty(); }, 3000, 0.25);
        StepFrames(20, 0.25);
        return reported;
    }

    std::string content_;
    FileDesc entry_;
    std::unique_ptr<FileDownloader> downloader_;
    std::vector<bool> reports_;
};

TEST_F(FileDownloaderTest, BuildsEachSourcesUrlFromTheRemoteName) {
    downloader_->Collect(entry_);
    // A bare '#' would begin the URL's fragment and not reach the server, so it is sent as %23.
    const std::string name = "/maps/level1.bin%233000%23" + entry_.H;
    EXPECT_EQ(downloader_->GetDownloadUrl(FileServerType::CDN), Url("/cdn") + name);
    EXPECT_EQ(downloader_->GetDownloadUrl(FileServerType::CDN2), Url("/cdn2") + name);
    EXPECT_EQ(downloader_->GetDownloadUrl(FileServerType::OSS), Url("/oss") + name);
    // SERVER has no base of its own in the config and gets the CDN's.
    EXPECT_EQ(downloader_->GetDownloadUrl(FileServerType::SERVER), Url("/cdn") + name);
}

TEST_F(FileDownloaderTest, TriesTheSourcesInTurnEachWithItsRetries) {
    WriteContent(RemotePath("/oss").substr(1), content_);
    ASSERT_TRUE(Run());
    EXPECT_EQ(reports_, std::vector<bool>{true});
    EXPECT_EQ(testing::Text(testing::ReadFileBytes(LocalPath())), content_);
    // Only the OSS path holds the file: the first two sources use up one try and three retries
    // each, the third succeeds at once.
    EXPECT_EQ(Heads("/cdn"), 4u);
    EXPECT_EQ(Heads("/cdn2"), 4u);
    EXPECT_EQ(Heads("/oss"), 1u);
    EXPECT_FALSE(downloader_->IsWorking());
}

TEST_F(FileDownloaderTest, ReportsFalseOnceEverySourceFailed) {
    ASSERT_TRUE(Run());
    EXPECT_EQ(reports_, std::vector<bool>{false});
    EXPECT_EQ(Heads("/cdn") + Heads("/cdn2") + Heads("/oss"), 12u);
    EXPECT_FALSE(std::filesystem::exists(LocalPath()));
}

TEST_F(FileDownloaderTest, ALocalFileWithTheDigestInAnyCaseIsNotFetchedAgain) {
    std::filesystem::create_directories(std::filesystem::path(LocalPath()).parent_path());
    testing::WriteFileBytes(LocalPath(), testing::Bytes(content_));
    for (char& c : entry_.H) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    downloader_->Download(entry_);
    // The report comes from a later Update, not from inside Download, so the downloader still
    // counts as working although the file is in place.
    EXPECT_TRUE(downloader_->IsWorking());
    Step();
    EXPECT_EQ(reports_, std::vector<bool>{true});
    EXPECT_EQ(Server().Requests().Count(), 0u);
}

TEST_F(FileDownloaderTest, ANameThatMayNotBeALocalPathFailsWithoutARequest) {
    entry_.N = "../outside.bin";
    ASSERT_TRUE(Run());
    EXPECT_EQ(reports_, std::vector<bool>{false});
    EXPECT_EQ(Server().Requests().Count(), 0u);
}

// The owner may start the next file from inside the callback.
TEST_F(FileDownloaderTest, TheNextFileMayStartFromInsideTheCallback) {
    WriteContent(RemotePath("/cdn").substr(1), content_);
    // Both entries share remote name and digest, so one file on the server serves two local paths.
    FileDesc second = entry_;
    second.N = "maps/level2.bin";
    int calls = 0;
    downloader_->SetDownloadCallBack([&](bool ok) {
        reports_.push_back(ok);
        // Without the count each success would start another download, without end.
        if (++calls == 1) downloader_->Download(second);
    });
    downloader_->Download(entry_);
    ASSERT_TRUE(PumpUntil([&] { return reports_.size() == 2u; }, 3000, 0.25));
    EXPECT_EQ(reports_, (std::vector<bool>{true, true}));
    EXPECT_TRUE(std::filesystem::exists(FileDownloader::LocalPathOf(second).value()));
}

}  // namespace
}  // namespace bingo
