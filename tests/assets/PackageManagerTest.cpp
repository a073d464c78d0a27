/*
 * Exercises the package manager against a fake server, from reading the builtin bundle list
 * through initialisation, version checks and updates to loading and downloading. A typical test
 * packs versions into the published folder, initialises, names the wanted versions with
 * SetServerConfiguration and then runs an update routine. Outcomes are read from the recorded
 * events and logs, the board on screen and the state of the packages. The order matters: packages
 * must be published before the routine that fetches them, and most operations need a completed
 * initialisation.
 */
#include <climits>

#include <gtest/gtest.h>

#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/TextAsset.h"
#include "tests/assets/PackageManagerFixture.h"

namespace bingo {
namespace {

using pkg::AssetPackageSystem;
using testing::PackageManagerFixture;

// Shares the three resource bundles and one configuration bundle that most tests start from. The
// tags differ so that downloads can be selected by tag.
class PackageManagerTest : public PackageManagerFixture {
protected:
    // Version 1 of both packages, published at the hosts' roots.
    void PublishFirstVersions() {
        // Each bundle is given as its name, its tags and its assets as pairs of location and
        // content.
        Pack("ConfPkg", "1", {{"conf", {"conf"}, {{"conf/table", "conf v1"}}}});
        Pack("ResPkg", "1",
             {{"login", {"login"}, {{"novice/login/prefab/window_policy", "policy"}}},
              {"code", {"code"}, {{"hotCode/Game", "module v1"}}},
              {"common", {}, {{"common/font", "font"}}}});
    }
};

// Name lookup is case-sensitive, and both directions have a fallback: -1 for an unknown name and
// an empty string for an index out of range. FormatServer puts a slash between its parts without
// looking for one already there, so a host ending in a slash yields two.
TEST_F(PackageManagerTest, NamesIndicesAndServerRoots) {
    EXPECT_EQ(PackageManager::IndexOf("ConfPkg"), 0);
    EXPECT_EQ(PackageManager::IndexOf("ResPkg"), 1);
    EXPECT_EQ(PackageManager::IndexOf("resPkg"), -1);
    EXPECT_EQ(PackageManager::NameOf(0), "ConfPkg");
    EXPECT_EQ(PackageManager::NameOf(1), "ResPkg");
    EXPECT_EQ(PackageManager::NameOf(2), "");
    EXPECT_EQ(PackageManager::NameOf(-1), "");
    EXPECT_EQ(PackageManager::FormatServer("http://h/x", "ResPkg", "7"), "http://h/x/ResPkg/7");
    EXPECT_EQ(PackageManager::FormatServer("http://h/x/", "ResPkg", "7"), "http://h/x//ResPkg/7");

    Manager().Init();
    EXPECT_EQ(Manager().MainHost(), kMainHost);
    EXPECT_EQ(Manager().OtherHost(), kOtherHost);
}

// Splitting at the newlines gives five entries: login_1.bundle three times, code_2.bundle and an
// empty one after the last newline. The first login_1.bundle is kept and the other two are each
// logged, hence the count of 2. Queries are trimmed as well, so blanks and a tab around
// code_2.bundle do not matter.
TEST_F(PackageManagerTest, TheBuiltinBundleListIsTrimmedAndKeptOnce) {
    WriteBuiltin("buildin_ablist.txt",
                 "login_1.bundle\n  code_2.bundle \r\nlogin_1.bundle\nlogin_1.bundle\n");
    Manager().Init();
    EXPECT_EQ(CountLogs("PackageManager::Init found duplicate bundle:login_1.bundle"), 2);
    EXPECT_TRUE(Manager().QueryStreamingAssets("login_1.bundle"));
    EXPECT_TRUE(Manager().QueryStreamingAssets(" code_2.bundle\t"));
    EXPECT_TRUE(Manager().QueryStreamingAssets("")) << "the empty last line";
    EXPECT_FALSE(Manager().QueryStreamingAssets("conf_3.bundle"));

    // A second manager has its own list. With the file removed before Init it stays empty, so even
    // the empty name, which the first manager knows, is not found.
    PackageManager without(PackageSettings{"a/", "b/", builder.Keys().publicKeyHex});
    std::filesystem::remove(builtin.Path() / "buildin_ablist.txt");
    without.Init();
    EXPECT_TRUE(Logged("PackageManager::Init textAsset=null"));
    EXPECT_FALSE(without.QueryStreamingAssets(""));
}

// Checks that ResPkg is the default package and that the main and fallback addresses are each
// built from host, package name and version.
TEST_F(PackageManagerTest, InitPackagesPointsBothPackagesAtTheirVersionsAndSaysSo) {
    PublishFirstVersions();
    InitPackagesSucceeded();
    EXPECT_TRUE(Logged("PackageManager::InitPackages"));
    EXPECT_TRUE(Logged("PackageManager::InitPackage, name=ConfPkg"));
    EXPECT_TRUE(Logged("PackageManager::InitPackage, name=ResPkg"));
    auto& conf = AssetPackageSystem::GetPackage("ConfPkg");
    auto& res = AssetPackageSystem::GetPackage("ResPkg");
    EXPECT_EQ(AssetPackageSystem::GetDefaultPackage(), &res);
    EXPECT_EQ(conf.MainHostServer(), std::string(kMainHost) + "/ConfPkg/1");
    EXPECT_EQ(res.FallbackHostServer(), std::string(kOtherHost) + "/ResPkg/1");
    EXPECT_TRUE(
        Logged("[AssetPackageSystem] HostPlayMode ResPkg SetHostServer main=" + std::string(kMainHost) +
               "/ResPkg/1, fallback=" + std::string(kOtherHost) + "/ResPkg/1"));
    EXPECT_FALSE(ShownBoard());
}

// Only ConfPkg is published at first, so initialisation gets past it and stops at ResPkg. Each
// retry must take up the work at the failed package instead of starting over.
TEST_F(PackageManagerTest, ARetryAfterTheResourcePackageFailedGoesOnWithIt) {
    Pack("ConfPkg", "1", {});
    Manager().Init();
    Run(Manager().InitPackages());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ShownBoard(), BoardType::InitAssetsPackageFail);
    EXPECT_EQ(AssetPackageSystem::GetPackage("ConfPkg").InitializeStatus(), pkg::EOperationStatus::Succeed);
    // ConfPkg has itself succeeded, but the manager does not accept its name while the
    // initialisation as a whole is incomplete.
    EXPECT_THROW(Manager().CheckLocationValid("ConfPkg", "x"), std::out_of_range) << "not initialised yet";

    // Still failing: the same board comes back, and ConfPkg is not initialised again.
    PressRetry();
    StepUntil([&] { return ShownBoard().has_value(); });
    EXPECT_EQ(ShownBoard(), BoardType::InitAssetsPackageFail);
    EXPECT_TRUE(events.empty());

    Pack("ResPkg", "1", {});
    // Taken just before the last retry. An equal count afterwards shows that the retry asked the
    // server for nothing more of ConfPkg.
    const std::size_t confRequests = server.CountRequests("ConfPkg");
    PressRetry();
    StepUntil([&] { return !events.empty(); });
    EXPECT_EQ(events, std::vector<Event>{Event::PackagesInited});
    EXPECT_FALSE(ShownBoard());
    EXPECT_EQ(server.CountRequests("ConfPkg"), confRequests);
    EXPECT_EQ(AssetPackageSystem::GetPackage("ResPkg").GetPackageVersion(), "1");
}

// The same exception covers two cases: a known name before initialisation, and an unknown or empty
// name after it. A location that is merely absent from a known package gives false instead, as
// hotCode/Game does for ConfPkg.
TEST_F(PackageManagerTest, PackageOperationsNeedKnownNamesAndInitialisedPackages) {
    PublishFirstVersions();
    Manager().Init();
    EXPECT_THROW(Manager().LoadRawFileSync("ResPkg", "hotCode/Game"), std::out_of_range);
    EXPECT_THROW(Manager().NeedDownload({"code"}), std::out_of_range);
    Run(Manager().InitPackages());
    EXPECT_THROW(Manager().CheckLocationValid("Other", "x"), std::out_of_range);
    EXPECT_THROW(Manager().UnloadUnusedAssets(""), std::out_of_range);
    EXPECT_TRUE(Manager().CheckLocationValid("ResPkg", "hotCode/Game"));
    EXPECT_FALSE(Manager().CheckLocationValid("ConfPkg", "hotCode/Game"));
}

// Without a server configuration no update is needed and the version reads as 0. With one, ConfPkg
// is compared first, and ResPkg is looked at only if ConfPkg is up to date.
TEST_F(PackageManagerTest, VersionChecksAgainstTheServerConfiguration) {
    PublishFirstVersions();
    InitPackagesSucceeded();
    EXPECT_FALSE(Manager().NeedUpdatePackages()) << "no server configuration yet";
    EXPECT_TRUE(Logged("PackageManager::GetPackageVersion no server configuration yet, name=ConfPkg"));
    EXPECT_EQ(Manager().GetPackageVersion("ResPkg"), 0);

    struct Case {
        int res;
        int conf;
        bool needed;
        std::vector<std::string> checked;
    };
    // Both local versions are 1. For 1/2 ConfPkg is behind and settles the answer, so only one
    // check is logged. For 2/1 ConfPkg passes and ResPkg is behind, which takes two checks. For
    // 0/0 the remote side is older, and that does not count as an update.
    const std::vector<Case> cases = {
        {1, 1, false, {"ConfPkg", "ResPkg"}},
        {1, 2, true, {"ConfPkg"}},
        {2, 1, true, {"ConfPkg", "ResPkg"}},
        {0, 0, false, {"ConfPkg", "ResPkg"}},
    };
    for (const Case& test : cases) {
        SetServerConfiguration(test.res, test.conf);
        // Cleared for each case, because the number of check lines shows where the comparison
        // stopped.
        logs.clear();
        EXPECT_EQ(Manager().NeedUpdatePackages(), test.needed) << test.res << "/" << test.conf;
        EXPECT_EQ(CountLogs("PackageManager::NeedUpdatePackage name="),
                  static_cast<int>(test.checked.size()));
        EXPECT_TRUE(Logged("PackageManager::NeedUpdatePackage name=ConfPkg, local=1, remote=" +
                           std::to_string(test.conf)));
    }
    // The last case, 0/0, is still in force, so both results are its zeros.
    EXPECT_EQ(Manager().GetPackageVersion("ConfPkg"), 0);
    EXPECT_EQ(Manager().GetPackageVersion("anything"), 0) << "ResVersion for any other name";
}

// The version "beta" cannot be read as a number and counts as INT_MIN. Even the remote version -5
// is greater than that, so an update is needed; a fallback of 0 would have hidden it.
TEST_F(PackageManagerTest, ALocalVersionThatIsNoNumberIsOlderThanAnyRemoteOne) {
    Pack("ConfPkg", "beta", {});
    Pack("ResPkg", "1", {});
    InitPackagesSucceeded();
    SetServerConfiguration(1, -5);
    EXPECT_TRUE(Manager().NeedUpdatePackages());
    EXPECT_TRUE(Logged("PackageManager::NeedUpdatePackage name=ConfPkg, local=" + std::to_string(INT_MIN) +
                       ", remote=-5"));
}

TEST_F(PackageManagerTest, UpdatePackagesBringsBothToTheNamedVersions) {
    PublishFirstVersions();
    // The false keeps the newer versions away from the hosts' roots. Initialisation therefore
    // still finds version 1, and the update has something to do.
    Pack("ConfPkg", "2", {{"conf", {"conf"}, {{"conf/table", "conf v2"}}}}, false);
    Pack("ResPkg", "3", {{"code", {"code"}, {{"hotCode/Game", "module v3"}}}}, false);
    InitPackagesSucceeded();
    SetServerConfiguration(3, 2);
    ASSERT_TRUE(Manager().NeedUpdatePackages());
    Run(Manager().UpdatePackages());
    EXPECT_EQ(events, std::vector<Event>{Event::PackagesUpdated});
    EXPECT_TRUE(Logged("PackageManager::UpdatePackages"));
    EXPECT_EQ(AssetPackageSystem::GetPackage("ConfPkg").GetPackageVersion(), "2");
    EXPECT_EQ(AssetPackageSystem::GetPackage("ResPkg").MainHostServer(),
              std::string(kMainHost) + "/ResPkg/3");
    // Local and remote versions now agree, at 2 for ConfPkg and 3 for ResPkg.
    EXPECT_FALSE(Manager().NeedUpdatePackages());
    // Loading the asset shows that the new manifest is really in use: the same location now gives
    // the text of version 3.
    const auto code = Manager().LoadAssetSync<pkg::TextAsset>("ResPkg", "hotCode/Game");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->Text(), "module v3");
}

// ConfPkg already has the wanted version 1, and version 4 of ResPkg is not published. The routine
// ends without an event and leaves a board open, and its button starts the update again.
TEST_F(PackageManagerTest, AFailedManifestUpdateOpensItsBoardWithTheErrorAndItsRetryRunsAgain) {
    PublishFirstVersions();
    InitPackagesSucceeded();
    SetServerConfiguration(4, 1);
    Run(Manager().UpdatePackages());
    EXPECT_TRUE(events.empty());
    // The error names the fallback host, the last one tried for the manifest.
    const std::string error = "http://oss/bucket/production/Android/ResPkg/4/ResPkg_4.json: HTTP 404";
    EXPECT_TRUE(Logged("PackageManager::UpdatePackages failed, name=ResPkg, error=" + error));
    EXPECT_EQ(ShownBoard(), BoardType::UpdateManifest);
    EXPECT_EQ(Manager().LastOperation()->Error(), error);

    // Published only now, so the retry succeeds where the first attempt got a 404.
    Pack("ResPkg", "4", {}, false);
    PressRetry();
    StepUntil([&] { return !events.empty(); });
    EXPECT_EQ(events, std::vector<Event>{Event::PackagesUpdated});
    EXPECT_EQ(AssetPackageSystem::GetPackage("ResPkg").GetPackageVersion(), "4");
}

// An announcement before the server configuration is known is logged and otherwise ignored. Later
// ones are compared with the version in force, and a newer one sets the flag and replaces it.
TEST_F(PackageManagerTest, ConfigurationUpdatesAnnouncedByTheGameModule) {
    PublishFirstVersions();
    InitPackagesSucceeded();
    Manager().CheckConfUpdate(5);
    EXPECT_TRUE(Logged("PackageManager::CheckConfUpdate version=5, no server configuration yet"));
    EXPECT_FALSE(Manager().NeedUpdateConf());

    SetServerConfiguration(1, 1);
    Manager().CheckConfUpdate(1);
    EXPECT_TRUE(Logged("PackageManager::CheckConfUpdate version=1, needUpdate=False"));
    Manager().CheckConfUpdate(2);
    EXPECT_TRUE(Logged("PackageManager::CheckConfUpdate version=2, needUpdate=True"));
    // Version 2 is now the one in force, so this repeat announces nothing newer. It must not clear
    // a flag whose update has not run yet.
    Manager().CheckConfUpdate(2);
    EXPECT_TRUE(Manager().NeedUpdateConf()) << "the flag stays";
    EXPECT_EQ(Manager().GetPackageVersion("ConfPkg"), 2);

    // Version 2 is not packed yet, so this attempt fails and opens the board that the retry below
    // needs.
    Run(Manager().LateUpdateConfPackage());
    EXPECT_TRUE(Logged("PackageManager::LateUpdateConfPackage version=2"));
    EXPECT_EQ(ShownBoard(), BoardType::LateUpdateConfPackageFail);
    EXPECT_TRUE(Logged("PackageManager::UpdatePackages failed, name=ConfPkg, error=" +
                       Manager().LastOperation()->Error()));

    Pack("ConfPkg", "2", {}, false);
    PressRetry();
    StepUntil([&] { return !events.empty(); });
    EXPECT_EQ(events, std::vector<Event>{Event::ConfPackageUpdated});
    EXPECT_EQ(AssetPackageSystem::GetPackage("ConfPkg").GetPackageVersion(), "2");
}

TEST_F(PackageManagerTest, EachRoutineJudgesItsOwnUpdateWhenTwoOverlap) {
    PublishFirstVersions();
    InitPackagesSucceeded();
    SetServerConfiguration(1, 2);
    Pack("ConfPkg", "2", {}, false);
    // The second starts while the first update runs and is refused at once; that refusal must not be
    // taken for the first one's outcome.
    engine::Component& host = *GameEntity::Behaviour();
    // Both routines start before a single frame is stepped, which is what makes them overlap.
    const engine::RoutineHandle first = host.StartRoutine(Manager().LateUpdateConfPackage());
    const engine::RoutineHandle second = host.StartRoutine(Manager().LateUpdateConfPackage());
    StepUntil([&] { return !first.IsRunning() && !second.IsRunning(); });
    // One event, one board and one failure line together show that the first routine reported
    // success and the second its own refusal.
    EXPECT_EQ(events, std::vector<Event>{Event::ConfPackageUpdated});
    EXPECT_EQ(ShownBoard(), BoardType::LateUpdateConfPackageFail);
    EXPECT_EQ(CountLogs("PackageManager::UpdatePackages failed, name=ConfPkg"), 1);
    EXPECT_EQ(AssetPackageSystem::GetPackage("ConfPkg").GetPackageVersion(), "2");
}

// The typed load returns a shared pointer that keeps the asset alive after UnloadUnusedAssets. An
// unknown location gives null, not an exception.
TEST_F(PackageManagerTest, TheTypedLoadSharesOwnershipOfItsAsset) {
    PublishFirstVersions();
    InitPackagesSucceeded();
    const std::shared_ptr<pkg::TextAsset> asset =
        Manager().LoadAssetSync<pkg::TextAsset>("ResPkg", "hotCode/Game");
    ASSERT_TRUE(asset);
    Manager().UnloadUnusedAssets("ResPkg");
    EXPECT_TRUE(Logged("PackageManager::UnloadUnusedAssets ResPkg"));
    EXPECT_EQ(asset->Text(), "module v1") << "still valid after the unload";
    // Only the typed load has run so far and the recorded path is empty. The load that returns a
    // handle fills it in below.
    EXPECT_EQ(pkg::AssetPackage::LastLoadAssetFromPackPath, "");

    pkg::AssetHandle handle = Manager().LoadAssetSync("ResPkg", "novice/login/prefab/window_policy",
                                                      pkg::AssetType::Of<pkg::TextAsset>());
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(pkg::AssetPackage::LastLoadAssetFromPackPath, "novice/login/prefab/window_policy");
    EXPECT_EQ(Manager().LoadRawFileSync("ConfPkg", "conf/table").GetRawFileText(), "conf v1");
    EXPECT_EQ(Manager().LoadAssetSync<pkg::TextAsset>("ResPkg", "nothing/here"), nullptr);
}

// The limit is inclusive: 4.99 seconds goes unreported, while exactly 5.0 is reported once. The
// load itself succeeds either way.
TEST_F(PackageManagerTest, ALoadOfFiveSecondsOrMoreIsReportedAsAPotentialAnr) {
    PublishFirstVersions();
    InitPackagesSucceeded();
    struct Case {
        double seconds;
        const char* location;
        bool reported;
    };
    // Each case reads from a different bundle, so none finds its bundle already fetched by an
    // earlier case and each load takes the set time.
    const std::vector<Case> cases = {
        {4.99, "hotCode/Game", false},
        {5.0, "novice/login/prefab/window_policy", true},
        {5.0, "conf/table", true},
    };
    for (const Case& test : cases) {
        server.SetDrivenFetchSeconds(test.seconds);
        const std::string package = std::string(test.location) == "conf/table" ? "ConfPkg" : "ResPkg";
        logs.clear();
        EXPECT_TRUE(Manager().LoadAssetSync<pkg::TextAsset>(package, test.location));
        EXPECT_EQ(CountLogs("<TrackEvent>: potential_anr {\"pkg\":\"" + package + "\",\"location\":\"" +
                            test.location + "\""),
                  test.reported ? 1 : 0)
            << test.seconds << " s";
    }
}

// An empty tag list needs nothing, even though an untagged bundle is still missing. One missing
// bundle with a listed tag is enough for true, whichever package it belongs to.
TEST_F(PackageManagerTest, NeedDownloadLooksAtTaggedAssetsOfTheResourcesFirst) {
    PublishFirstVersions();
    InitPackagesSucceeded();
    EXPECT_FALSE(Manager().NeedDownload({"nothing"}));
    EXPECT_FALSE(Manager().NeedDownload({})) << "the untagged bundle does not count";
    EXPECT_TRUE(Manager().NeedDownload({"conf"}));
    EXPECT_TRUE(Manager().NeedDownload({"login", "conf", "code"}));

    auto downloader = Manager().CreatePatchDownloader({"conf", "code"}, 5, 3);
    // ResPkg contributes code and common, and ConfPkg contributes conf, which makes 3. The login
    // bundle is left out because its tag was not asked for.
    EXPECT_EQ(downloader->TotalDownloadCount(), 3) << "code and the untagged bundle, then conf";
    downloader->BeginDownload();
    StepUntil([&] { return downloader->IsDone(); });
    EXPECT_TRUE(downloader->Succeeded());
    // Only login is still missing, so the answer depends on the tags that are asked about.
    EXPECT_TRUE(Manager().NeedDownload({"login"}));
    EXPECT_FALSE(Manager().NeedDownload({"conf", "code"}));
}

}  // namespace
}  // namespace bingo
