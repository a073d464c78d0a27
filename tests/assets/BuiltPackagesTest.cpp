/*
 * Runs the package manager against the packages of the build over real HTTP. The fixture copies
 * them into a temporary folder, serves that folder and points the manager at the server with the
 * built-in key. The main test then initialises the packages, downloads three tags and reads a text
 * asset back. A separate test checks the built-in settings themselves.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "assets/BuiltinPackageKey.h"
#include "devserver/DevServer.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/TextAsset.h"
#include "platform/web/WebService.h"
#include "tests/assets/PackageManagerFixture.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo {
namespace {

using testing::PackageManagerFixture;

// The packages that the build made from data/packages, served by the development server and
// checked against the key compiled into the built-in settings.
class BuiltPackagesTest : public PackageManagerFixture {
protected:
    void SetUp() override {
        // The folder under "content" mirrors the URL path: "cdn/bucket" here is what
        // "/cdn/bucket/" names below. The parent must exist before the copy.
        const auto hosted = content.Path() / "cdn" / "bucket" / "production" / "Android";
        std::filesystem::create_directories(hosted.parent_path());
        std::filesystem::copy(BINGO_PACKAGES_SERVER_ROOT, hosted, std::filesystem::copy_options::recursive);
        server.Start();
        pkg::AssetPackageSystem::ResetForTesting();
        pkg::AssetPackageSystem::Initialize();
        manager = std::make_unique<PackageManager>(PackageSettings{
            server.Url("/cdn/bucket/"), server.Url("/oss/bucket/"), std::string(BuiltinPackageKey::Hex())});
        GameEntityTestAccess::SetPackageManager(manager.get());
    }
    void TearDown() override {
        // The base class goes first, so the server is still up while the manager side is taken
        // down.
        PackageManagerFixture::TearDown();
        server.Stop();
    }
    // Answers arrive in real time, so each frame is followed by a short wait. With 2000 waits of
    // 10 ms a stuck run ends after about 20 seconds.
    void PumpUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            Step();
            web::WebService::Current().WaitForActivity(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(done());
    }

    // Declared before the server, whose initialiser takes its path.
    testing::TempDir content;
    devserver::DevServer server{content.Path()};
};

TEST_F(BuiltPackagesTest, InitialiseAndDownloadTheBuiltPackages) {
    Manager().Init();
    const engine::RoutineHandle init = GameEntity::Behaviour()->StartRoutine(Manager().InitPackages());
    PumpUntil([&] { return !init.IsRunning(); });
    ASSERT_EQ(events, std::vector<Event>{Event::PackagesInited}) << Manager().LastOperation()->Error();
    EXPECT_EQ(pkg::AssetPackageSystem::GetPackage("ConfPkg").GetPackageVersion(), "1");

    DownloadManager download;
    ASSERT_TRUE(download.NeedDownload({"login", "conf", "code"}));
    download.AddTask({"login", "conf", "code"});
    // An error ends the wait too, so a failure shows at once. The list cannot be empty here, since
    // the check above found one event.
    PumpUntil([&] { return events.back() == Event::DownloadOver || events.back() == Event::DownloadError; });
    EXPECT_EQ(events.back(), Event::DownloadOver);
    const auto config = Manager().LoadAssetSync<pkg::TextAsset>("ConfPkg", "conf/game_config");
    ASSERT_TRUE(config);
    EXPECT_NE(config->Text().find("\"version\": 1"), std::string::npos);
}

TEST(PackageSettingsTest, TheBuiltinSettingsCarryTheBuildsKey) {
    engine::EngineConfig config;
    config.manualClock = true;
    engine::Engine engine(std::move(config));
    const PackageSettings settings = PackageSettings::Builtin();
    EXPECT_EQ(settings.manifestPublicKey, BuiltinPackageKey::Hex());
    // 64 hex digits are a key of 32 bytes.
    EXPECT_EQ(settings.manifestPublicKey.size(), 64U);
    EXPECT_EQ(settings.mainCdnBase.back(), '/');
    EXPECT_EQ(settings.fallbackCdnBase.back(), '/');
}

}  // namespace
}  // namespace bingo
