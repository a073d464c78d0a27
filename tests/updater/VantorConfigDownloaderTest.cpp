#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "core/HttpRequest.h"
#include "devserver/VantorDocuments.h"
#include "tests/support/DevServerFixture.h"
#include "updater/AppUpdaterConfig.h"
#include "updater/AppUpdaterContext.h"
#include "updater/VantorConfigDownloader.h"

namespace bingo {
namespace {

using devserver::Fault;
using devserver::VantorDocuments;
using State = VantorConfigDownloader::InnerState;
using namespace std::chrono_literals;

constexpr const char* kChannel = "kp/kp-online";

struct Result {
    bool success;
    std::optional<std::string> contents;
    FileServerType source;  // as the callback sees it
};

// The four sources are four roots on the development server.
class VantorConfigDownloaderTest : public testing::DevServerFixture {
protected:
    VantorConfigDownloaderTest() : documents_(Server()) {
        StartServer();
        AppUpdaterConfig config;
        config.cdnUrl = Server().Url("/cdn");
        config.cdnUrl2 = Server().Url("/cdn2");
        config.ossUrl = Server().Url("/oss");
        config.serverUrl = Server().Url("/server");
        config.remoteRoot = "release";
        context_ = std::make_unique<AppUpdaterContext>(config);
        context_->Channel = kChannel;
        downloader_ = std::make_unique<VantorConfigDownloader>(*context_, http_);
        BLog::ResetForTesting();
        BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
            if (level == ELogLevel::Error) errors_.push_back(text);
        });
    }
    ~VantorConfigDownloaderTest() override { BLog::ResetForTesting(); }

    static std::string Root(const char* source) { return std::string("/") + source + "/release"; }
    void Publish(const char* source, const std::string& json, const std::string& id = "") {
        documents_.Publish(Root(source), kChannel, id, json);
    }
    std::string PathOf(const char* source, const std::string& id = "") {
        return VantorDocuments::Path(Root(source), kChannel, id);
    }

    VantorConfigDownloader::Callback Record() {
        return [this](bool success, const std::optional<std::string>& contents) {
            results_.push_back({success, contents, downloader_->CurRequestFileServerType()});
        };
    }
    // The owner's per-frame step: the fetch, then the downloader.
    void Frame() {
        http_.Update();
        if (downloader_) downloader_->Update();
    }
    bool PumpUntil(const std::function<bool()>& done) {
        return DevServerFixture::PumpUntil([&] {
            if (done()) return true;
            Frame();
            return false;
        });
    }
    bool PumpUntilResults(std::size_t count) {
        return PumpUntil([&] { return results_.size() >= count; });
    }
    // Frames until the fetch is idle and no request is on the wire any more.
    void Settle() {
        PumpUntil(
            [&] { return http_.GetLoadState() == HttpRequest::kIdle && Server().Requests().Count() > 0; });
        StepFrames(5);
    }

    VantorDocuments documents_;
    std::unique_ptr<AppUpdaterContext> context_;
    HttpRequest http_;
    std::unique_ptr<VantorConfigDownloader> downloader_;
    std::vector<Result> results_;
    std::vector<std::string> errors_;
};

TEST_F(VantorConfigDownloaderTest, TheFirstSourceWithADocumentWins) {
    Publish("cdn", "");  // an empty body counts as no answer
    Publish("cdn2", R"({"from":"cdn2"})");
    Publish("oss", R"({"from":"oss"})");
    downloader_->StartGetVantorConfigFromRemote(Record(), "");
    EXPECT_EQ(downloader_->State(), State::ReqVantorConfigFromCdn);
    EXPECT_EQ(Server().Requests().Count(), 0U);  // nothing goes out before the next step

    ASSERT_TRUE(PumpUntilResults(1));
    StepFrames(60);
    ASSERT_EQ(results_.size(), 1U);
    EXPECT_TRUE(results_[0].success);
    EXPECT_EQ(results_[0].contents, R"({"from":"cdn2"})");
    EXPECT_EQ(results_[0].source, FileServerType::CDN2);
    EXPECT_EQ(downloader_->CurRequestFileServerType(), FileServerType::CDN2);
    EXPECT_EQ(downloader_->State(), State::RequestingCdn2);   // kept until the next start
    EXPECT_EQ(Server().Requests().Count(PathOf("cdn")), 1U);  // an answer, though an empty one
    EXPECT_EQ(Server().Requests().Count(PathOf("cdn2")), 1U);
    EXPECT_EQ(Server().Requests().Count(PathOf("oss")), 0U);
}

TEST_F(VantorConfigDownloaderTest, EverySourceButObjectStorageIsAskedForTheDocumentId) {
    Publish("server", R"({"id":"doc-2"})", "doc-2");
    downloader_->StartGetVantorConfigFromRemote(Record(), "doc-2");
    ASSERT_TRUE(PumpUntilResults(1));
    ASSERT_EQ(results_.size(), 1U);
    EXPECT_EQ(results_[0].contents, R"({"id":"doc-2"})");
    EXPECT_EQ(results_[0].source, FileServerType::SERVER);

    std::vector<std::string> paths;
    for (const auto& request : Server().Requests().All()) {
        if (paths.empty() || paths.back() != request.path) paths.push_back(request.path);
        // "v" and "t" carry the same minute.
        const auto v = request.query.find("v=");
        const auto t = request.query.find("&t=");
        ASSERT_TRUE(v == 0 && t != std::string::npos) << request.query;
        EXPECT_EQ(request.query.substr(2, t - 2), request.query.substr(t + 3));
    }
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "/cdn/release/vantor/kp/kp-online-vantor.json_doc-2",
                         "/cdn2/release/vantor/kp/kp-online-vantor.json_doc-2",
                         "/oss/release/vantor/kp/kp-online-vantor.json",
                         "/server/release/vantor/kp/kp-online-vantor.json_doc-2",
                     }));
}

TEST_F(VantorConfigDownloaderTest, WhenEverySourceFailsThereIsOneFailureAndTheDownloaderIsCleared) {
    Server().Faults().Always(PathOf("cdn2"), Fault::Status(500));
    Server().Faults().Always(PathOf("server"), Fault::Drop());
    downloader_->StartGetVantorConfigFromRemote(Record(), "");
    ASSERT_TRUE(PumpUntilResults(1));
    Settle();
    ASSERT_EQ(results_.size(), 1U);
    EXPECT_FALSE(results_[0].success);
    EXPECT_EQ(results_[0].contents, std::nullopt);
    EXPECT_EQ(results_[0].source, FileServerType::SERVER);  // as it stood when the callback ran
    EXPECT_EQ(downloader_->State(), State::Idle);
    EXPECT_EQ(downloader_->TargetVantorId(), "");
    EXPECT_EQ(downloader_->CurRequestFileServerType(), FileServerType::CDN);
    EXPECT_EQ(Server().Requests().Count(), 8U);  // four sources, two attempts each

    downloader_->Update();  // idle: nothing more goes out
    StepFrames(60);
    EXPECT_EQ(Server().Requests().Count(), 8U);
    EXPECT_EQ(results_.size(), 1U);
}

TEST_F(VantorConfigDownloaderTest, ABodyThatIsNotUtf8OrTooLargeCountsAsNoAnswer) {
    Publish("cdn", "{\"a\":\"\xff\xfe\"}");
    Publish("cdn2", std::string(VantorConfigDownloader::kMaxDocumentBytes + 1, ' '));
    Publish("oss", R"({"from":"oss"})");
    downloader_->StartGetVantorConfigFromRemote(Record(), "");
    ASSERT_TRUE(PumpUntilResults(1));
    ASSERT_EQ(results_.size(), 1U);
    EXPECT_EQ(results_[0].contents, R"({"from":"oss"})");
    ASSERT_EQ(errors_.size(), 2U);
    EXPECT_NE(errors_[0].find("CDN body is not UTF-8"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[1].find("CDN2 body of 4194305 bytes is too large"), std::string::npos) << errors_[1];
}

TEST_F(VantorConfigDownloaderTest, AnAnswerForAnAbandonedDownloadIsNeverTakenForTheNewOne) {
    Publish("cdn", R"({"id":"a"})", "a");
    Publish("cdn", R"({"id":"b"})", "b");
    Server().Faults().Add(PathOf("cdn", "a"), Fault::Delay(200ms));
    downloader_->StartGetVantorConfigFromRemote(Record(), "a");
    Frame();  // "a" is on the wire
    ASSERT_EQ(http_.GetLoadState(), HttpRequest::kRunning);
    downloader_->StartGetVantorConfigFromRemote(Record(), "b");

    ASSERT_TRUE(PumpUntilResults(1));
    Settle();
    ASSERT_EQ(results_.size(), 1U);
    EXPECT_EQ(results_[0].contents, R"({"id":"b"})");
    EXPECT_EQ(Server().Requests().Count(PathOf("cdn", "a")), 1U);
    EXPECT_EQ(Server().Requests().Count(PathOf("cdn", "b")), 1U);
}

TEST_F(VantorConfigDownloaderTest, AFetchInFlightAfterClearDisposeOrDestructionReportsIntoNothing) {
    Publish("cdn", "{}");
    for (const char* how : {"Clear", "Dispose", "destroy"}) {
        SCOPED_TRACE(how);
        if (!downloader_) downloader_ = std::make_unique<VantorConfigDownloader>(*context_, http_);
        Server().Faults().Add(PathOf("cdn"), Fault::Delay(100ms));
        downloader_->StartGetVantorConfigFromRemote(Record(), "");
        Frame();
        ASSERT_EQ(http_.GetLoadState(), HttpRequest::kRunning);
        if (std::string(how) == "Clear") downloader_->Clear();
        if (std::string(how) == "Dispose") downloader_->Dispose();
        if (std::string(how) == "destroy") downloader_.reset();
        PumpUntil([&] { return http_.GetLoadState() == HttpRequest::kIdle; });
        StepFrames(30);
        EXPECT_TRUE(results_.empty());
        if (downloader_) {
            EXPECT_EQ(downloader_->State(), State::Idle);
            downloader_->Update();  // after Dispose it has no fetch to use
        }
        downloader_.reset();
    }
}

TEST_F(VantorConfigDownloaderTest, AFailureCallbackMayStartTheNextDownload) {
    Server().Faults().Always(PathOf("cdn"), Fault::Status(404));
    Publish("cdn2", R"({"second":true})");
    for (const char* source : {"cdn2", "oss", "server"})
        Server().Faults().Add(PathOf(source), Fault::Status(503), 2);
    downloader_->StartGetVantorConfigFromRemote(
        [this](bool success, const std::optional<std::string>& contents) {
            results_.push_back({success, contents, downloader_->CurRequestFileServerType()});
            if (!success) downloader_->StartGetVantorConfigFromRemote(Record(), "");
        },
        "");
    ASSERT_TRUE(PumpUntilResults(2));
    ASSERT_EQ(results_.size(), 2U);
    EXPECT_FALSE(results_[0].success);
    EXPECT_EQ(results_[1].contents, R"({"second":true})");
}

}  // namespace
}  // namespace bingo
