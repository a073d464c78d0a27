/*
 * Follows packages through their life: first start from the server, later starts from the cached
 * manifest, updates, failures and the registry. Operations are started, then driven by frames
 * until they are done, and the server's request log shows which files were really fetched. Several
 * tests imitate an app restart by resetting the package system, restarting the engine and
 * initialising the system again, in that order. The server and the data folder carry over, so
 * whatever survives must come from disk.
 */
#include <gtest/gtest.h>

#include "platform/packages/FileStore.h"
#include "platform/packages/NullReferenceError.h"
#include "tests/platform/packages/PackageFixture.h"

namespace {

using bingo::testing::PackageFixture;
using pkg::AssetPackageSystem;
using pkg::EOperationStatus;

class PackageLifecycleTest : public PackageFixture {};

TEST_F(PackageLifecycleTest, InitialisesFromTheVersionTheRootServesThenFromTheCache) {
    // A bundle is given as its name, its tags and its assets, each asset being a location and its
    // content.
    Pack("ResPkg", "3", {{"login", {"login"}, {{"ui/login", "L"}}}});
    auto& package = AssetPackageSystem::CreatePackage("ResPkg");
    EXPECT_EQ(package.PlayMode(), pkg::EPlayMode::None);
    const auto operation = package.InitializeAsync(HostParameters());
    EXPECT_EQ(operation->Status(), EOperationStatus::Processing) << "nothing completes inside the call";
    EXPECT_EQ(package.InitializeStatus(), EOperationStatus::Processing);
    Await(*operation);
    ASSERT_EQ(operation->Status(), EOperationStatus::Succeed) << operation->Error();
    EXPECT_EQ(package.InitializeStatus(), EOperationStatus::Succeed);
    EXPECT_EQ(package.PlayMode(), pkg::EPlayMode::HostPlayMode);
    EXPECT_EQ(package.GetPackageVersion(), "3");
    // The order matters: the version file yields "3", from which the names of the manifest and its
    // signature are built.
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"http://main/ResPkg.version", "http://main/ResPkg_3.json",
                                        "http://main/ResPkg_3.json.sig"}));

    // Next start: the cached manifest, no request at all, even with a newer version served.
    Pack("ResPkg", "4", {{"login", {"login"}, {{"ui/login", "L2"}}}});
    AssetPackageSystem::ResetForTesting();
    RestartEngine();
    AssetPackageSystem::Initialize(server.MakeTransport());
    // Taken after the restart and before the initialisation, so the comparison covers only what
    // the new start requests. Version 4 is on the server, yet the cached 3 wins without a question
    // to the root.
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(InitializedPackage("ResPkg").GetPackageVersion(), "3");
    EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(PackageLifecycleTest, TriesTheFallbackRootAndFailsWithTheErrorWhenBothFail) {
    Pack("ConfPkg", "1", {});
    // Only the version file fails on the main root. The manifest is then requested from the
    // fallback too, as the count below shows.
    server.Fail("http://main/ConfPkg.version");
    EXPECT_EQ(InitializedPackage("ConfPkg").GetPackageVersion(), "1");
    EXPECT_EQ(server.CountRequests("http://fallback/ConfPkg_1.json"), 2);

    server.Fail("http://main/ResPkg.version");
    server.Fail("http://fallback/ResPkg.version");
    const auto failed = Initialize("ResPkg");
    EXPECT_EQ(failed->Status(), EOperationStatus::Failed);
    // When both roots fail, the error kept is that of the fallback, the last one tried.
    EXPECT_EQ(failed->Error(), "http://fallback/ResPkg.version: HTTP 503");
    auto& package = AssetPackageSystem::GetPackage("ResPkg");
    EXPECT_EQ(package.InitializeStatus(), EOperationStatus::Failed);
    EXPECT_EQ(package.GetPackageVersion(), "");

    // A failed initialisation can run again; a successful one cannot.
    Pack("ResPkg", "2", {});
    // A count of 0 lifts the failure of the main root. The fallback still fails, so this success
    // has to come through the main root.
    server.Fail("http://main/ResPkg.version", 0);
    EXPECT_EQ(Initialize("ResPkg")->Status(), EOperationStatus::Succeed);
    // The refusal is found only in the returned operation, which has failed before any frame runs.
    // The package itself stays initialised with version 2.
    const auto again = package.InitializeAsync(HostParameters());
    EXPECT_EQ(again->Status(), EOperationStatus::Failed);
    EXPECT_EQ(again->Error(), "package ResPkg is already initialised");
    EXPECT_EQ(package.InitializeStatus(), EOperationStatus::Succeed);
    EXPECT_EQ(package.GetPackageVersion(), "2");
}

TEST_F(PackageLifecycleTest, RefusesAManifestThatIsNotSignedByTheConfiguredKey) {
    Pack("ResPkg", "1", {{"code", {"code"}, {{"hotCode/Game", "code"}}}});
    // Both roots are damaged, so there is no intact manifest to fall back on.
    server.Corrupt("http://main/ResPkg_1.json");
    server.Corrupt("http://fallback/ResPkg_1.json");
    const auto tampered = Initialize("ResPkg");
    EXPECT_EQ(tampered->Status(), EOperationStatus::Failed);
    EXPECT_NE(tampered->Error().find("signature"), std::string::npos) << tampered->Error();

    // Signed, but by another key.
    server.Corrupt("");
    auto parameters = HostParameters();
    // A well-formed key that did not sign this manifest. It passes the check of the parameters, so
    // the failure comes only after frames have run.
    parameters.manifestPublicKey = bingo::tools::ManifestSigner::Generate().publicKeyHex;
    const auto wrongKey = AssetPackageSystem::GetPackage("ResPkg").InitializeAsync(parameters);
    Await(*wrongKey);
    EXPECT_EQ(wrongKey->Status(), EOperationStatus::Failed);

    parameters.manifestPublicKey = "short";
    const auto badKey = AssetPackageSystem::GetPackage("ResPkg").InitializeAsync(parameters);
    // No frame is needed here: a malformed key is refused inside the call, before anything is
    // fetched.
    EXPECT_EQ(badKey->Status(), EOperationStatus::Failed);
    EXPECT_EQ(badKey->Error(), "package ResPkg has no valid manifest key");
}

TEST_F(PackageLifecycleTest, DropsACachedManifestThatNoLongerVerifies) {
    Pack("ResPkg", "1", {});
    InitializedPackage("ResPkg");
    const auto cached = DataDir() / "persistent" / "packages" / "ResPkg" / "manifests" / "1.json";
    auto bytes = pkg::FileStore::Read(cached);
    ASSERT_TRUE(bytes);
    // A trailing space leaves the JSON valid and its meaning unchanged, so only a check of the
    // exact bytes against the signature can notice it.
    bytes->push_back(' ');
    pkg::FileStore::WriteAtomically(cached, *bytes);

    AssetPackageSystem::ResetForTesting();
    RestartEngine();
    AssetPackageSystem::Initialize(server.MakeTransport());
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(InitializedPackage("ResPkg").GetPackageVersion(), "1");
    // The three requests are the version file, the manifest and its signature, the same as on a
    // first start. The damaged cache therefore costs a download but does not make the
    // initialisation fail.
    EXPECT_EQ(server.Requests().size(), before + 3) << "fetched again from the root";
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "cached manifest dropped"), 1);
}

TEST_F(PackageLifecycleTest, UpdatesTheManifestFromTheCurrentRootsAndKeepsItActive) {
    Pack("ResPkg", "1", {{"a", {}, {{"a/one", "1"}}}});
    // The final false keeps version 2 from being published at the root, so the initialisation
    // below still gets version 1.
    Pack("ResPkg", "2", {{"a", {}, {{"a/one", "2"}}}, {"b", {"b"}, {{"b/two", "2"}}}}, false);
    auto& package = InitializedPackage("ResPkg");
    package.SetHostServer(std::string(kMain) + "/ResPkg/2", std::string(kFallback) + "/ResPkg/2");
    // The update reads from the roots set at this moment, so they must point to version 2's folder
    // before the call. The 30 is the time-out in seconds.
    const auto update = package.UpdatePackageManifestAsync("2", 30);
    EXPECT_EQ(update->Status(), EOperationStatus::Processing);
    Await(*update);
    ASSERT_EQ(update->Status(), EOperationStatus::Succeed) << update->Error();
    EXPECT_EQ(package.GetPackageVersion(), "2");
    EXPECT_TRUE(package.CheckLocationValid("b/two"));
    EXPECT_EQ(server.CountRequests("http://main/ResPkg/2/ResPkg_2.json"), 2);

    // The same version again needs no request; the next start uses version 2.
    const std::size_t before = server.Requests().size();
    const auto same = package.UpdatePackageManifestAsync("2");
    Await(*same);
    EXPECT_EQ(same->Status(), EOperationStatus::Succeed);
    EXPECT_EQ(server.Requests().size(), before);
    AssetPackageSystem::ResetForTesting();
    RestartEngine();
    AssetPackageSystem::Initialize(server.MakeTransport());
    // The root still names version 1, so getting 2 shows that the update is remembered on disk.
    EXPECT_EQ(InitializedPackage("ResPkg").GetPackageVersion(), "2");
}

TEST_F(PackageLifecycleTest, AFailedUpdateReportsItsErrorAndKeepsTheActiveManifest) {
    Pack("ResPkg", "1", {});
    auto& package = InitializedPackage("ResPkg");
    // Version 9 was never packed, so both roots answer 404 and the fallback's error is reported.
    // The active version 1 is left alone.
    const auto missing = package.UpdatePackageManifestAsync("9", 30);
    Await(*missing);
    EXPECT_EQ(missing->Status(), EOperationStatus::Failed);
    EXPECT_EQ(missing->Error(), "http://fallback/ResPkg_9.json: HTTP 404");
    EXPECT_EQ(package.GetPackageVersion(), "1");

    // A version becomes part of file names and URLs, so one that climbs out of its folder is
    // refused at once, without a frame.
    const auto unsafe = package.UpdatePackageManifestAsync("../1");
    EXPECT_EQ(unsafe->Status(), EOperationStatus::Failed);
    auto& fresh = AssetPackageSystem::CreatePackage("ConfPkg");
    EXPECT_EQ(fresh.UpdatePackageManifestAsync("1")->Error(), "package ConfPkg is not initialised");

    // The time-out counts real time across both roots.
    server.Hold("http://main/ResPkg_5.json");
    const auto slow = package.UpdatePackageManifestAsync("5", 2);
    // Only one update may run per package. The second call fails immediately and the first keeps
    // running.
    EXPECT_EQ(package.UpdatePackageManifestAsync("5")->Error(),
              "a manifest update of package ResPkg is running");
    // The held request lets 1.5 + 1.0 = 2.5 s pass, which is beyond the limit of 2 s.
    Step(1.5);
    Step(1.0);
    // The failure is set before the release, so the held request ends in an error. That would
    // normally lead to the fallback, but the time is already used up, hence no request there.
    server.Fail("http://main/ResPkg_5.json", 1);
    server.Release("http://main/ResPkg_5.json");
    Await(*slow);
    EXPECT_EQ(slow->Status(), EOperationStatus::Failed);
    EXPECT_EQ(slow->Error(), "the manifest update of ResPkg timed out after 2 s");
    EXPECT_EQ(server.CountRequests("http://fallback/ResPkg_5.json"), 0);
}

TEST_F(PackageLifecycleTest, SetHostServerReplacesTheRootsOnlyInHostPlayMode) {
    Pack("ResPkg", "1", {});
    auto& idle = AssetPackageSystem::CreatePackage("Idle");
    // A package that is not initialised ignores the call: the roots stay empty and no line is
    // logged.
    idle.SetHostServer("http://x", "http://y");
    EXPECT_EQ(idle.MainHostServer(), "");
    EXPECT_TRUE(lines.empty());

    auto& package = InitializedPackage("ResPkg");
    package.SetHostServer("http://cdn/ResPkg/1", "http://oss/ResPkg/1");
    EXPECT_EQ(package.MainHostServer(), "http://cdn/ResPkg/1");
    EXPECT_EQ(package.FallbackHostServer(), "http://oss/ResPkg/1");
    EXPECT_EQ(CountLines("[AssetPackageSystem] HostPlayMode ResPkg SetHostServer main=http://cdn/ResPkg/1, "
                         "fallback=http://oss/ResPkg/1"),
              1);
}

TEST_F(PackageLifecycleTest, RegistryFindsCreatesAndRefuses) {
    // The lookups differ for an unknown name: finding returns null, getting throws. Creating a
    // name that exists throws too, so a package is never replaced silently.
    EXPECT_EQ(AssetPackageSystem::FindPackage("ResPkg"), nullptr);
    auto& package = AssetPackageSystem::CreatePackage("ResPkg");
    EXPECT_EQ(AssetPackageSystem::FindPackage("ResPkg"), &package);
    EXPECT_EQ(&AssetPackageSystem::GetPackage("ResPkg"), &package);
    EXPECT_THROW(AssetPackageSystem::CreatePackage("ResPkg"), std::logic_error);
    EXPECT_THROW(AssetPackageSystem::GetPackage("Other"), std::out_of_range);
    EXPECT_EQ(AssetPackageSystem::GetDefaultPackage(), nullptr);
    AssetPackageSystem::SetDefaultPackage(package);
    EXPECT_EQ(AssetPackageSystem::GetDefaultPackage(), &package);
    EXPECT_THROW(AssetPackageSystem::CreatePatchDownloader(nullptr, 5, 3), pkg::NullReferenceError);
    // The macro above checks the type but cannot look at the message, so the call is repeated
    // here. If nothing were thrown, the macro would already have failed the test.
    try {
        AssetPackageSystem::CreatePatchDownloader(nullptr, 5, 3);
    } catch (const pkg::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "DownloadList cannot be null");
    }

    AssetPackageSystem::ResetForTesting();
    // After the reset even the lookup that otherwise returns null throws, which separates "no such
    // package" from "no package system".
    EXPECT_THROW(AssetPackageSystem::FindPackage("ResPkg"), std::logic_error) << "not initialised";
}

}  // namespace
