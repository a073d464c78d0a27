#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AssetsFileSystem.h"
#include "core/CoroutineMgr.h"
#include "core/HttpRequest.h"
#include "tests/support/DevServerFixture.h"
#include "updater/AppUpdaterContext.h"
#include "updater/RemoteFileDownloader.h"
#include "updater/VantorConfigDownloader.h"

namespace bingo {
namespace {

using devserver::Fault;
using namespace std::chrono_literals;
using State = RemoteFileDownloader::InnerState;

// What a receiver saw: one entry per call, none for a failure.
using Reports = std::vector<std::optional<std::string>>;

// The returned receiver keeps a reference, so `reports` must outlive the download. The span is
// only a view of the body, hence the copy into a string. An empty body that succeeds is stored as
// "", which stays distinct from the nullopt of a failure.
RemoteFileDownloader::LoadResFileEvent Recorder(Reports& reports) {
    return [&reports](bool success, std::span<const std::uint8_t> body) {
        reports.push_back(success ? std::optional<std::string>(std::string(body.begin(), body.end()))
                                  : std::nullopt);
    };
}

// Steps the downloader once per frame, as the resource state does.
class DownloaderOwner final : public engine::Component {
public:
    // Not owned. The component goes on stepping with the engine, so a test that destroys the
    // downloader sets this to null first.
    RemoteFileDownloader* downloader = nullptr;

protected:
    void OnUpdate() override {
        if (downloader != nullptr) downloader->Update();
    }
};

// The remote name of a file and its URL form.
constexpr const char* kBundle = "ui/main.bundle#12#ff";
// %23 stands for '#'. A bare '#' in a URL begins the fragment, which is not sent to the server, so
// the size and hash parts of the name would be lost.
constexpr const char* kBundleUrlForm = "ui/main.bundle%2312%23ff";

class RemoteFileDownloaderTest : public testing::DevServerFixture {
protected:
    RemoteFileDownloaderTest() {
        AppUpdaterConfig config;
        // The four sources share one server and differ in their path prefix, which is how the
        // request log tells them apart. The second CDN and the game server are configured too, so
        // that a test can prove they are not asked for resource files.
        config.cdnUrl = Url("/cdn");
        config.cdnUrl2 = Url("/cdn2");
        config.ossUrl = Url("/oss");
        config.serverUrl = Url("/server");
        config.remoteRoot = "root";
        context_ = std::make_unique<AppUpdaterContext>(std::move(config));
        downloader_ = std::make_unique<RemoteFileDownloader>(*context_, http_);
        // The engine object owns the component; the fixture keeps a plain pointer to reach its
        // `downloader` field.
        owner_ = &Engine().CreateObject("owner").AddComponent<DownloaderOwner>();
        owner_->downloader = downloader_.get();
    }

    bool PumpUntilReported(const Reports& reports, std::size_t count = 1) {
        // The wait ends at `count` or more, not at an exact number, so a surplus report does not
        // turn into a timeout but shows up when the test compares the whole vector.
        return PumpUntil([&] { return reports.size() >= count; }, 3000);
    }
    // A few more frames, time enough for any further request or report to show.
    void Settle() { StepFrames(100, 0.02); }
    std::size_t Hits(const std::string& path) { return Server().Requests().Count(path); }

    // The downloader refers to both the context and http_. Members are destroyed in reverse order,
    // so declaring it after them makes it go first.
    HttpRequest http_;
    std::unique_ptr<AppUpdaterContext> context_;
    std::unique_ptr<RemoteFileDownloader> downloader_;
    DownloaderOwner* owner_ = nullptr;
};

TEST_F(RemoteFileDownloaderTest, TakesTheFileFromTheCdnFirst) {
    WriteContent(std::string("cdn/") + kBundle, "from cdn");
    WriteContent(std::string("oss/") + kBundle, "from oss");
    Reports reports;
    downloader_->StartLoadResFileFromRemote(Recorder(reports), kBundleUrlForm, 8);
    EXPECT_EQ(downloader_->State(), State::DownloadResFileFromCdn);
    EXPECT_EQ(Hits(std::string("/cdn/") + kBundle), 0U);  // nothing is asked before the next step

    ASSERT_TRUE(PumpUntilReported(reports));
    Settle();
    EXPECT_EQ(reports, Reports{"from cdn"});
    // A success does not put the state back to Idle; it stays where the successful fetch left it.
    EXPECT_EQ(downloader_->State(), State::DownloadingCdn);
    EXPECT_EQ(Hits(std::string("/cdn/") + kBundle), 1U);
    EXPECT_EQ(Server().Requests().Count(), 1U);  // no remote root for files, no other source
}

TEST_F(RemoteFileDownloaderTest, FallsBackToObjectStorageAfterTheCdnsTwoAttempts) {
    // Nothing is published under /cdn, so both attempts there fail, and object storage then
    // answers at its first attempt.
    WriteContent(std::string("oss/") + kBundle, "from oss");
    Reports reports;
    downloader_->StartLoadResFileFromRemote(Recorder(reports), kBundleUrlForm, 8);
    ASSERT_TRUE(PumpUntilReported(reports));
    Settle();
    EXPECT_EQ(reports, Reports{"from oss"});
    EXPECT_EQ(Hits(std::string("/cdn/") + kBundle), 2U);
    EXPECT_EQ(Hits(std::string("/oss/") + kBundle), 1U);
    EXPECT_EQ(Hits(std::string("/cdn2/") + kBundle) + Hits(std::string("/server/") + kBundle), 0U);
}

TEST_F(RemoteFileDownloaderTest, ReportsOneFailureAfterFourAttempts) {
    // One source fails by status and the other by a dropped connection. Both count as a failed
    // attempt: two on the CDN and two on object storage make four requests, yet the receiver hears
    // a single failure.
    Server().Faults().Always(std::string("/cdn/") + kBundle, Fault::Status(503));
    Server().Faults().Always(std::string("/oss/") + kBundle, Fault::Drop());
    Reports reports;
    downloader_->StartLoadResFileFromRemote(Recorder(reports), kBundleUrlForm, 8);
    ASSERT_TRUE(PumpUntilReported(reports));
    Settle();
    EXPECT_EQ(reports, Reports{std::nullopt});
    EXPECT_EQ(downloader_->State(), State::DownloadResFileFailure);
    EXPECT_EQ(Hits(std::string("/cdn/") + kBundle), 2U);
    EXPECT_EQ(Hits(std::string("/oss/") + kBundle), 2U);
}

// The failure is reported from inside the downloader's own step, whose receiver may let it go.
TEST_F(RemoteFileDownloaderTest, TheReceiverMayDropTheDownloaderOnFailure) {
    Server().Faults().Always(std::string("/cdn/") + kBundle, Fault::Status(503));
    Server().Faults().Always(std::string("/oss/") + kBundle, Fault::Status(503));
    int failures = 0;
    downloader_->StartLoadResFileFromRemote(
        [&](bool success, std::span<const std::uint8_t>) {
            failures += success ? 0 : 1;
            // The component's pointer goes first, or the next frame would step a destroyed object.
            owner_->downloader = nullptr;
            // This destroys the downloader while its own Update is still on the call stack, so
            // Update must not touch a member once the receiver has returned. The lambda uses none
            // of its captures after this either.
            downloader_.reset();
        },
        kBundleUrlForm, 8);
    ASSERT_TRUE(PumpUntil([&] { return failures > 0; }, 3000));
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Hits(std::string("/oss/") + kBundle), 2U);
}

TEST_F(RemoteFileDownloaderTest, AnEmptyBodyCountsOnlyForAnEmptyFile) {
    WriteContent("cdn/empty#0#d41d", "");
    WriteContent("oss/empty#0#d41d", "");
    Reports empty;
    // The last argument is the expected size. With 0, an empty body is the right content and is
    // reported as a success after one request.
    downloader_->StartLoadResFileFromRemote(Recorder(empty), "empty%230%23d41d", 0);
    ASSERT_TRUE(PumpUntilReported(empty));
    EXPECT_EQ(empty, Reports{""});
    EXPECT_EQ(Hits("/cdn/empty#0#d41d"), 1U);

    // A file that should have content: an empty answer is a failed source.
    WriteContent("cdn/short#5#h", "");
    // Expected size 5 and a CDN body of 0 bytes: the answer is refused although the request itself
    // succeeded, and the download moves on to object storage.
    WriteContent("oss/short#5#h", "hello");
    Reports sized;
    downloader_->StartLoadResFileFromRemote(Recorder(sized), "short%235%23h", 5);
    ASSERT_TRUE(PumpUntilReported(sized));
    EXPECT_EQ(sized, Reports{"hello"});
    EXPECT_EQ(Hits("/oss/short#5#h"), 1U);
}

TEST_F(RemoteFileDownloaderTest, TheNextFileNeverTakesTheAnswerMeantForTheOneBefore) {
    WriteContent("cdn/first#5#a", "first");
    WriteContent("cdn/second#6#b", "second");
    Server().Faults().Add("/cdn/first#5#a", Fault::Delay(300ms));
    Reports first;
    Reports second;
    downloader_->StartLoadResFileFromRemote(Recorder(first), "first%235%23a", 5);
    // One step sends the request, so the Clear below meets a fetch that is really under way and
    // not one that is merely queued.
    Step();
    ASSERT_EQ(downloader_->State(), State::DownloadingCdn);

    // The update is restarted while the first file is still in flight.
    downloader_->Clear();
    EXPECT_EQ(downloader_->State(), State::Idle);
    downloader_->StartLoadResFileFromRemote(Recorder(second), "second%236%23b", 6);
    ASSERT_TRUE(PumpUntilReported(second));
    Settle();
    EXPECT_EQ(second, Reports{"second"});
    EXPECT_TRUE(first.empty());
    // One request each: the abandoned file is not tried again, and its late answer is not taken
    // for the second file's.
    EXPECT_EQ(Hits("/cdn/first#5#a"), 1U);
    EXPECT_EQ(Hits("/cdn/second#6#b"), 1U);
}

TEST_F(RemoteFileDownloaderTest, ADownloaderGoneWhileItsFetchRunsHearsNothing) {
    WriteContent(std::string("cdn/") + kBundle, "late");
    Server().Faults().Add(std::string("/cdn/") + kBundle, Fault::Delay(200ms));
    Reports reports;
    downloader_->StartLoadResFileFromRemote(Recorder(reports), kBundleUrlForm, 4);
    Step();
    owner_->downloader = nullptr;
    downloader_.reset();
    ASSERT_TRUE(PumpUntil([&] {
        // The component no longer has a downloader to step, so the test updates the HTTP object
        // itself until the orphaned fetch has ended. Only then does an empty `reports` prove that
        // the late answer reached nobody.
        http_.Update();
        return http_.GetLoadState() == HttpRequest::kIdle;
    }));
    EXPECT_TRUE(reports.empty());
}

TEST_F(RemoteFileDownloaderTest, ContextClearForgetsTheFileAndTheDocumentDownload) {
    WriteContent(std::string("cdn/") + kBundle, "body");
    Reports reports;
    std::vector<bool> documents;
    context_->Channel = "kp/kp-online";
    context_->VantorConfigDownloader = std::make_unique<VantorConfigDownloader>(*context_, http_);
    context_->VantorConfigDownloader->StartGetVantorConfigFromRemote(
        [&documents](bool success, const std::optional<std::string>&) { documents.push_back(success); },
        "doc-1");
    // The context now owns the downloader that refers back to it, and downloader_ is null from
    // here on.
    context_->RemoteFileDownloader = std::move(downloader_);
    owner_->downloader = context_->RemoteFileDownloader.get();
    context_->RemoteFileDownloader->StartLoadResFileFromRemote(Recorder(reports), kBundleUrlForm, 4);

    context_->Clear();
    EXPECT_EQ(context_->RemoteFileDownloader->State(), State::Idle);
    EXPECT_EQ(context_->VantorConfigDownloader->State(), VantorConfigDownloader::InnerState::Idle);
    EXPECT_EQ(context_->VantorConfigDownloader->TargetVantorId(), "");
    Settle();
    // The component steps only the file downloader, so the document downloader gets its step by
    // hand; being Idle, it must send nothing.
    context_->VantorConfigDownloader->Update();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(documents.empty());
    // Both downloads were cleared before their first step, so not even a request may have gone
    // out.
    EXPECT_EQ(Server().Requests().Count(), 0U);

    context_->RemoteFileDownloader->StartLoadResFileFromRemote(Recorder(reports), kBundleUrlForm, 4);
    // Dispose does not destroy the object, and the component keeps stepping it during Settle. A
    // disposed downloader must therefore bear Update without sending or reporting.
    context_->RemoteFileDownloader->Dispose();
    Settle();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Server().Requests().Count(), 0U);
    // The context takes its downloader along when the fixture goes, so the component lets go of it
    // first.
    owner_->downloader = nullptr;
}

TEST_F(RemoteFileDownloaderTest, TheReceiverMayStartTheNextFileFromItsCallback) {
    WriteContent("cdn/a#1#x", "A");
    WriteContent("cdn/b#1#y", "B");
    Reports reports;
    RemoteFileDownloader::LoadResFileEvent second = Recorder(reports);
    downloader_->StartLoadResFileFromRemote(
        [&](bool success, std::span<const std::uint8_t> body) {
            reports.push_back(success ? std::optional<std::string>(std::string(body.begin(), body.end()))
                                      : std::nullopt);
            // This start happens inside the report of the first file. The downloader must be done
            // with the old file's state before it calls the receiver; a reset afterwards would
            // wipe out the new start and "B" would not arrive.
            downloader_->StartLoadResFileFromRemote(second, "b%231%23y", 1);
        },
        "a%231%23x", 1);
    ASSERT_TRUE(PumpUntilReported(reports, 2));
    EXPECT_EQ(reports, (Reports{"A", "B"}));
}

}  // namespace
}  // namespace bingo
