/*
 * Runs package downloads and synchronous loads through real web requests to a local development
 * server that can be told to fail. SetUp publishes one package under two roots, so a fetch that
 * fails at the first host can succeed at the second. Each test registers faults by server path,
 * then drives a downloader or a load and counts the requests that reached each root. Asynchronous
 * work advances only while the test pumps, whereas a synchronous load must finish inside its own
 * call.
 */
#include <gtest/gtest.h>

#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/TextAsset.h"
#include "platform/web/Request.h"
#include "platform/web/WebService.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/PackageBuilder.h"

namespace {

using bingo::devserver::Fault;
using bingo::testing::DevServerFixture;
using bingo::testing::PackageBuilder;
using pkg::AssetPackageSystem;
using pkg::EOperationStatus;

// Answers no for every file, so the bundles have to be fetched from the two hosts instead of being
// found among the streaming assets.
struct NothingShipped : pkg::IQueryServices {
    bool QueryStreamingAssets(const std::string&) override { return false; }
};

// The package system over the engine's web layer, against the development server: the same package
// published under "/cdn" and "/oss".
class WebTransportTest : public DevServerFixture {
protected:
    // The order matters: content is packed before the server starts, and the package is
    // initialised against URLs that already answer. The manifest kept is the one from the last
    // pack, "oss"; it serves for both roots because both are packed from the same name, version
    // and assets.
    void SetUp() override {
        for (const char* root : {"cdn", "oss"}) {
            manifest = builder.Pack(Server().ContentRoot() / root, "ResPkg", "2",
                                    {{"login", {"login"}, {{"ui/login", std::string(3000, 'l')}}},
                                     {"code", {"code"}, {{"hotCode/Game", std::string(9000, 'g')}}}});
        }
        StartServer();
        AssetPackageSystem::Initialize();
        package = &AssetPackageSystem::CreatePackage("ResPkg");
        pkg::HostPlayModeParameters parameters{&shipped, Url("/cdn"), Url("/oss"),
                                               builder.Keys().publicKeyHex};
        // One retry means at most two requests per synchronous load. The tests below rely on it: a
        // single dropped reply is survived, and a permanent 404 costs exactly two requests.
        parameters.syncLoadRetries = 1;
        const auto operation = package->InitializeAsync(parameters);
        ASSERT_TRUE(PumpUntil([&] { return operation->IsDone(); }));
        ASSERT_EQ(operation->Status(), EOperationStatus::Succeed) << operation->Error();
        package->SetHostServer(Url("/cdn/ResPkg/2"), Url("/oss/ResPkg/2"));
    }
    void TearDown() override {
        // The package system goes first, while the server and the members it was given pointers
        // to, such as shipped, still exist.
        AssetPackageSystem::ResetForTesting();
        DevServerFixture::TearDown();
    }
    // Gives the path in the form that both the fault table and the request counts use as their
    // key. The bundle must be one that SetUp packed, since the lookup result is dereferenced
    // unchecked.
    std::string BundlePath(const std::string& root, const std::string& bundle) const {
        return "/" + root + "/ResPkg/2/" + manifest->FindBundle(bundle)->file;
    }

    PackageBuilder builder;
    NothingShipped shipped;
    std::optional<pkg::PackageManifest> manifest;
    pkg::AssetPackage* package = nullptr;
};

TEST_F(WebTransportTest, DownloadsThroughFaultsAndRefusesDamagedBundles) {
    EXPECT_EQ(package->GetPackageVersion(), "2");
    // Faults registered with Add are used up by one request. "login" fails once at cdn and then
    // comes from oss. "code" needs three attempts: damaged at cdn, cut after 100 bytes at oss,
    // then whole from cdn again, which gives the count of 2 below.
    Server().Faults().Add(BundlePath("cdn", "login"), Fault::Status(500));
    Server().Faults().Add(BundlePath("cdn", "code"), Fault::Corrupt(4000));
    Server().Faults().Add(BundlePath("oss", "code"), Fault::CutAfter(100));
    auto downloader =
        AssetPackageSystem::CreatePatchDownloader(package->GetDownloadListByTags({"login", "code"}), 5, 3);
    // Starts as false, so the check fails both when the callback never runs and when it reports
    // failure.
    bool over = false;
    downloader->onDownloadOver = [&](bool succeeded) { over = succeeded; };
    downloader->BeginDownload();
    ASSERT_TRUE(PumpUntil([&] { return downloader->IsDone(); }));
    EXPECT_TRUE(over);
    // Failed attempts must not leave their bytes in the progress: after three tries at "code" the
    // current count still equals the total.
    EXPECT_EQ(downloader->CurrentDownloadBytes(), downloader->TotalDownloadBytes());
    EXPECT_EQ(Server().Requests().Count(BundlePath("cdn", "code")), 2) << "damaged, cut short, then whole";
    // Bundles that have been fetched and accepted drop off the download list, so asking again for
    // the same tags finds nothing left to do.
    EXPECT_TRUE(package->GetDownloadListByTags({"login", "code"})->empty());
    EXPECT_EQ(package->LoadAssetSync<pkg::TextAsset>("hotCode/Game").GetAssetObject<pkg::TextAsset>()->Text(),
              std::string(9000, 'g'));
}

TEST_F(WebTransportTest, ARequestThatOutlastsItsTimeOutIsTriedAgain) {
    using namespace std::chrono_literals;
    // The reply is held back for ten seconds, longer than the downloader is willing to wait. The
    // second attempt then goes to the other host, which is why oss sees exactly one request.
    Server().Faults().Add(BundlePath("cdn", "login"), Fault::Delay(10s));
    pkg::PackageDownloader downloader(package->GetDownloadListByTags({"login"}), 1, 1, 1);
    downloader.BeginDownload();
    ASSERT_TRUE(PumpUntil([&] { return downloader.IsDone(); }, 20000));
    EXPECT_TRUE(downloader.Succeeded());
    EXPECT_EQ(Server().Requests().Count(BundlePath("oss", "login")), 1);
}

TEST_F(WebTransportTest, ASynchronousLoadWaitsForItsFetchOnTheSpot) {
    // The frame number is taken before the load and compared after it, which proves that the load
    // did its waiting inside the call and did not step the engine.
    const auto frame = Engine().Time().frameCount;
    Server().Faults().Add(BundlePath("cdn", "login"), Fault::Drop());
    const pkg::AssetHandle handle = package->LoadAssetSync<pkg::TextAsset>("ui/login");
    ASSERT_TRUE(handle.IsValid()) << handle.LastError();
    EXPECT_EQ(Engine().Time().frameCount, frame) << "no frame ran meanwhile";

    // Unlike Add, Always keeps the fault for every request, so the retry fails as well and the
    // load has to give up with an invalid handle.
    Server().Faults().Always(BundlePath("cdn", "code"), Fault::Status(404));
    Server().Faults().Always(BundlePath("oss", "code"), Fault::Status(404));
    const pkg::AssetHandle missing = package->LoadAssetSync<pkg::TextAsset>("hotCode/Game");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_NE(missing.LastError().find("404"), std::string::npos) << missing.LastError();
    // The two hosts are summed, so the test fixes the number of attempts (the first plus one
    // retry) without fixing how they are shared out.
    EXPECT_EQ(Server().Requests().Count(BundlePath("cdn", "code")) +
                  Server().Requests().Count(BundlePath("oss", "code")),
              2);
}

TEST_F(WebTransportTest, ASynchronousLoadInsideAWebCallbackPumpsTheOtherRequestsOnce) {
    // The load pumps the web layer from inside the pump that runs the first callback: a request
    // sent just before it (a local file, answered at the next pump) ends in there, and each callback
    // runs once.
    const auto first = web::Request::Create(Url(BundlePath("oss", "login")));
    // Created here but sent only from the first callback, so it is still pending when the nested
    // load starts to pump.
    const auto second = web::Request::Create(WriteStreamingAsset("local.txt", "local").string());
    std::vector<std::string> calls;
    std::string loaded;
    first->SetOnFinished([&](web::Request&) {
        calls.push_back("first");
        second->Send();
        const pkg::AssetHandle handle = package->LoadAssetSync<pkg::TextAsset>("hotCode/Game");
        loaded = handle.IsValid() ? handle.GetAssetObject<pkg::TextAsset>()->Text() : handle.LastError();
        calls.push_back("loaded");
    });
    second->SetOnFinished([&](web::Request&) { calls.push_back("second"); });
    first->Send();
    // Waiting for three entries is not enough to rule out a repeated callback; the two extra
    // frames that follow give a duplicate the chance to show up in the list.
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 3; }));
    StepFrames(2);
    EXPECT_EQ(loaded, std::string(9000, 'g'));
    // "second" stands between the other two because its callback runs during the nested load,
    // before that load returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "loaded"}));
    EXPECT_EQ(second->State(), web::RequestState::Finished);
    EXPECT_EQ(web::WebService::Current().ActiveCount(), 0U);
}

}  // namespace
