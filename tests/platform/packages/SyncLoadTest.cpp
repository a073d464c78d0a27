/*
 * Exercises loads that return a finished handle within the call, even when the bundle must first
 * be fetched from the server. The set-up packs version 1, initialises the package and points its
 * roots to that version's folder, where the bundles lie. The tests then check the handle, the
 * recorded log lines and the server's requests together, which shows where the content came from.
 * They also cover how handles share a loader, what happens on release and unload, and what a load
 * sees when the manifest changes under it.
 */
#include <gtest/gtest.h>

#include "platform/packages/FileStore.h"
#include "platform/packages/TextAsset.h"
#include "tests/platform/packages/PackageFixture.h"

namespace {

using bingo::testing::PackageFixture;
using pkg::AssetPackage;
using pkg::AssetPackageSystem;

// An asset type that accepts only files starting with '{'.
struct Strict {
    static constexpr std::string_view kAssetTypeName = "Strict";
    // An asset type needs no base class, just a name and this function, which builds the asset
    // from the file's bytes. Throwing makes the load fail and puts the message in the log. The
    // check for empty comes first because front() on an empty container is undefined.
    static std::shared_ptr<Strict> FromAssetBytes(pkg::Bytes bytes) {
        if (bytes.empty() || bytes.front() != '{') throw std::runtime_error("not an object");
        return std::make_shared<Strict>();
    }
};

class SyncLoadTest : public PackageFixture {
protected:
    void SetUp() override {
        // The content of "ui/login" starts with '{', so it also loads as Strict, while "module
        // bytes" does not.
        manifest = Pack("ResPkg", "1",
                        {{"login", {"login"}, {{"ui/login", "{login}"}, {"ui/bingocell_num_sdf", "font"}}},
                         {"code", {"code"}, {{"hotCode/Game", "module bytes"}}}});
        package = &InitializedPackage("ResPkg");
        package->SetHostServer(std::string(kMain) + "/ResPkg/1", std::string(kFallback) + "/ResPkg/1");
    }
    std::string Url(const std::string& root, const std::string& bundle) const {
        return BundleUrl(root, "ResPkg", "1", BundleOf(*manifest, bundle));
    }
    static std::string TextOf(const pkg::AssetHandle& handle) {
        const auto asset = handle.GetAssetObject<pkg::TextAsset>();
        // A handle without a text asset gives a marker, so a failed load shows as a mismatch
        // instead of a null access.
        return asset ? asset->Text() : "<none>";
    }

    // Optional because there is no manifest until the set-up has packed one. It is the test's own
    // copy, so it stays usable after the package system is reset.
    std::optional<pkg::PackageManifest> manifest;
    // Owned by the package system. It dangles after a reset, which is why tests that restart ask
    // for the package again.
    AssetPackage* package = nullptr;
};

TEST_F(SyncLoadTest, ALoadThatNeedsTheServerFetchesItsBundleAndSaysSo) {
    EXPECT_EQ(AssetPackage::LastLoadAssetFromPackPath, "");
    pkg::AssetHandle handle = package->LoadAssetSync("hotCode/Game", pkg::AssetType::Of<pkg::TextAsset>());
    ASSERT_TRUE(handle.IsValid()) << handle.LastError();
    EXPECT_EQ(TextOf(handle), "module bytes");
    EXPECT_EQ(AssetPackage::LastLoadAssetFromPackPath, "hotCode/Game");
    // The fetch is logged as an error although the load succeeds, because it makes the caller wait
    // for the network.
    EXPECT_EQ(
        CountLines("WaitForAsyncComplete failed ! Try load bundle : code from remote with sync load method ! "
                   "lastLoadAssetPath:hotCode/Game",
                   pkg::DiagnosticLevel::Error),
        1);
    EXPECT_EQ(CountLines("file=" + BundleOf(*manifest, "code").file + ", url=" + Url(kMain, "code") +
                         ", lastLoadAssetPath:hotCode/Game"),
              1);
    EXPECT_EQ(downloadRecords, (std::vector<std::pair<std::string, std::string>>{{"code", "hotCode/Game"}}));

    // Cached now: the next start loads it with no request and no line.
    AssetPackageSystem::ResetForTesting();
    RestartEngine();
    AssetPackageSystem::Initialize(server.MakeTransport());
    lines.clear();
    // The sink is set again after the restart, so that the empty list below means nothing was
    // logged rather than nothing was recorded. Download records are left out here.
    pkg::PackageDiagnostics::SetSink(
        {[this](auto level, const auto& line) { lines.emplace_back(level, line); }, {}});
    const std::size_t before = server.Requests().size();
    auto& again = InitializedPackage("ResPkg");
    EXPECT_EQ(TextOf(again.LoadAssetSync<pkg::TextAsset>("hotCode/Game")), "module bytes");
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SyncLoadTest, OnlyTheLoadWithATypeArgumentRecordsItsLocation) {
    (void)package->LoadAssetSync("ui/login", pkg::AssetType::Of<pkg::TextAsset>());
    (void)package->LoadAssetSync<pkg::TextAsset>("hotCode/Game");
    (void)package->LoadRawFileSync("hotCode/Game");
    // The template load and the raw load came later but did not change the recorded location.
    EXPECT_EQ(AssetPackage::LastLoadAssetFromPackPath, "ui/login");
    // The fetch of "code" happened after the typed load, and says so.
    EXPECT_EQ(downloadRecords.back(), (std::pair<std::string, std::string>{"code", "ui/login"}));
    EXPECT_EQ(downloadRecords.front(), (std::pair<std::string, std::string>{"login", "ui/login"}));
}

TEST_F(SyncLoadTest, AFetchThatKeepsFailingEndsInAFailedHandleAfterItsRetries) {
    server.Fail(Url(kMain, "code"));
    server.Fail(Url(kFallback, "code"));
    const pkg::AssetHandle handle = package->LoadAssetSync<pkg::TextAsset>("hotCode/Game");
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.LastError(), Url(kFallback, "code") + ": HTTP 503");
    EXPECT_EQ(handle.GetAssetObject<pkg::TextAsset>(), nullptr);
    // Two requests to each root make four attempts in all. The handle carries the error of the
    // fallback, and the error line is written once for the whole load, not per attempt.
    EXPECT_EQ(server.CountRequests(Url(kMain, "code")), 2);
    EXPECT_EQ(server.CountRequests(Url(kFallback, "code")), 2);
    EXPECT_EQ(CountLines("WaitForAsyncComplete failed ! Try load bundle : code", pkg::DiagnosticLevel::Error),
              1);

    // A damaged answer is a failure too, and never reaches the cache.
    server.Fail(Url(kMain, "code"), 0);
    server.Fail(Url(kFallback, "code"), 0);
    server.Corrupt(Url(kMain, "code"));
    server.Corrupt(Url(kFallback, "code"));
    const pkg::AssetHandle damaged = package->LoadAssetSync<pkg::TextAsset>("hotCode/Game");
    EXPECT_FALSE(damaged.IsValid());
    EXPECT_NE(damaged.LastError().find("SHA-256 mismatch"), std::string::npos);
    // The package still wants to download the bundle, which shows that the damaged bytes were not
    // stored.
    EXPECT_TRUE(package->IsNeedDownloadFromRemote({"hotCode/Game", "code", {"code"}}));
}

TEST_F(SyncLoadTest, RefusedRequestsAreReportedToTheLog) {
    // An unknown location gives an invalid handle and a warning, not an exception.
    EXPECT_FALSE(package->LoadAssetSync<pkg::TextAsset>("ui/missing").IsValid());
    EXPECT_EQ(
        CountLines("[AssetPackageSystem] Warning: invalid asset descriptor: package ResPkg has no asset at "
                   "\"ui/missing\"",
                   pkg::DiagnosticLevel::Warning),
        1);
    EXPECT_FALSE(package->CheckLocationValid("ui/missing"));
    EXPECT_TRUE(package->CheckLocationValid("ui/login"));

    EXPECT_TRUE(package->LoadAssetSync<Strict>("ui/login").IsValid());
    // The bundle is fetched without trouble; it is building the asset that fails. The exception's
    // text ends up in the log line together with the location and the type name.
    const pkg::AssetHandle wrong = package->LoadAssetSync<Strict>("hotCode/Game");
    EXPECT_FALSE(wrong.IsValid());
    EXPECT_EQ(CountLines("[AssetPackageSystem] Error: cannot load hotCode/Game as Strict: not an object",
                         pkg::DiagnosticLevel::Error),
              1);
    // The same error also reaches the engine's console, not only the sink.
    EXPECT_EQ(CountConsole(engine::LogType::Error, "cannot load hotCode/Game as Strict"), 1);

    auto& idle = AssetPackageSystem::CreatePackage("Idle");
    EXPECT_FALSE(idle.LoadAssetSync<pkg::TextAsset>("ui/login").IsValid());
    EXPECT_FALSE(idle.CheckLocationValid("ui/login"));
}

TEST_F(SyncLoadTest, HandlesShareTheAssetAndReleaseOnce) {
    pkg::AssetHandle first = package->LoadAssetSync<pkg::TextAsset>("ui/login");
    pkg::AssetHandle second = package->LoadAssetSync<pkg::TextAsset>("ui/login");
    ASSERT_TRUE(first.IsValid());
    // Both handles give the same object, so a second load of a location does not build the asset
    // again.
    EXPECT_EQ(first.AssetObject(), second.AssetObject());
    EXPECT_EQ(first.GetAssetObject<Strict>(), nullptr) << "loaded as another type";
    EXPECT_EQ(first.AssetObjectType()->Name(), "TextAsset");
    const std::shared_ptr<pkg::TextAsset> kept = first.GetAssetObject<pkg::TextAsset>();

    first.Release();
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.AssetObject(), nullptr);
    // The handle was asked twice after its release, for validity and for the asset, but only one
    // line is logged.
    EXPECT_EQ(CountLines("[AssetPackageSystem] Warning: the handle of ui/login was released",
                         pkg::DiagnosticLevel::Warning),
              1);
    // A second release warns and changes nothing else. Were it counted, it would take away the
    // hold of the other handle, and the unload below would drop an asset still in use.
    first.Release();
    EXPECT_EQ(CountLines("Warning: the handle of ui/login is released twice", pkg::DiagnosticLevel::Warning),
              1);

    package->UnloadUnusedAssets();
    EXPECT_TRUE(second.IsValid()) << "still held by a handle";
    second.Release();
    package->UnloadUnusedAssets();
    EXPECT_EQ(kept->Text(), "{login}") << "shared owners keep the asset itself";
    pkg::AssetHandle reloaded = package->LoadAssetSync<pkg::TextAsset>("ui/login");
    // Comparing addresses is sound here because `kept` still owns the old asset, so its memory
    // cannot have been reused for the new one.
    EXPECT_NE(reloaded.GetAssetObject<pkg::TextAsset>(), kept) << "a new loader after the unload";

    // Moving a handle moves the one release with it.
    pkg::AssetHandle moved = std::move(reloaded);
    EXPECT_TRUE(moved.IsValid());
    { pkg::AssetHandle scoped = std::move(moved); }
    package->UnloadUnusedAssets();
    // The one line is from the deliberate second release above, so neither the moves nor the end
    // of the inner scope added another.
    EXPECT_EQ(CountLines("released twice", pkg::DiagnosticLevel::Warning), 1);
}

TEST_F(SyncLoadTest, LoadersDestroyedUnderAHandleAndTheFontLine) {
    pkg::AssetHandle font = package->LoadAssetSync<pkg::TextAsset>("ui/bingocell_num_sdf");
    // The line is written when the unload destroys the loader, and a loader that is still held by
    // a handle is kept, so the release has to come first.
    font.Release();
    package->UnloadUnusedAssets();
    EXPECT_EQ(CountLines("[AssetPackageSystem] Destroy Font Provider ui/bingocell_num_sdf"), 1);

    pkg::AssetHandle held = package->LoadAssetSync<pkg::TextAsset>("ui/login");
    AssetPackageSystem::ResetForTesting();  // the package goes, its loaders with it
    // The handle outlives its loader and must notice that, giving null instead of reaching into
    // freed memory. Two questions again cause a single warning.
    EXPECT_FALSE(held.IsValid());
    EXPECT_EQ(held.AssetObject(), nullptr);
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "the loader of ui/login was destroyed"), 1);
}

TEST_F(SyncLoadTest, RawFilesAndShippedBundles) {
    pkg::RawFileHandle raw = package->LoadRawFileSync("hotCode/Game");
    ASSERT_TRUE(raw.IsValid()) << raw.LastError();
    EXPECT_EQ(raw.GetRawFileText(), "module bytes");
    raw.Release();
    // The data belongs to the handle's hold on the file, so a released handle gives null.
    EXPECT_EQ(raw.GetRawFileData(), nullptr);
    EXPECT_FALSE(package->LoadRawFileSync("nothing").IsValid());

    // A shipped bundle is read from the app and never fetched; a shipped file of another build is not used.
    const auto& login = BundleOf(*manifest, "login");
    const auto streaming = DataDir() / "streaming" / "packages" / "ResPkg";
    // A shipped bundle needs both the file in the streaming folder and its name in the list that
    // answers the package's query.
    pkg::FileStore::WriteAtomically(streaming / login.file,
                                    *pkg::FileStore::Read(serverRoot.Path() / "ResPkg" / "1" / login.file));
    shipped.files.insert(login.file);
    // This test has fetched only the "code" bundle so far, so "login" is not cached and an
    // unchanged count means that the shipped file was read.
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(TextOf(package->LoadAssetSync<pkg::TextAsset>("ui/login")), "{login}");
    EXPECT_EQ(server.Requests().size(), before);

    AssetPackageSystem::ResetForTesting();
    RestartEngine();
    AssetPackageSystem::Initialize(server.MakeTransport());
    // The zeros have exactly the expected size, so the size check passes and only the digest can
    // tell that the content is wrong. The name is still in the shipped list, so the package does
    // try this file.
    pkg::FileStore::WriteAtomically(streaming / login.file, pkg::Bytes(login.size, 0));
    auto& restarted = InitializedPackage("ResPkg");
    // The restarted package is a new object, so its roots have to be set to the version folder
    // again.
    restarted.SetHostServer(std::string(kMain) + "/ResPkg/1", std::string(kFallback) + "/ResPkg/1");
    EXPECT_EQ(TextOf(restarted.LoadAssetSync<pkg::TextAsset>("ui/login")), "{login}");
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "shipped bundle not used"), 1);
}

TEST_F(SyncLoadTest, AManifestActivatedWhileALoadFetchesItsBundleLeavesThatLoadWhole) {
    // Version 2 holds other content under the same location and bundle name; version 1 is active.
    Pack("ResPkg", "2", {{"code", {"code"}, {{"hotCode/Game", "module bytes 2"}}}}, false);
    // Moves both the roots and the manifest to version 2. It is used once here to fetch that
    // manifest and later inside the callback.
    const auto toTwo = [&] {
        package->SetHostServer(std::string(kMain) + "/ResPkg/2", std::string(kFallback) + "/ResPkg/2");
        return package->UpdatePackageManifestAsync("2");
    };
    // This first round puts version 2's manifest in the cache, and the update after it returns to
    // version 1. The callback's switch can then take effect during the load, without needing
    // answers from the server.
    Await(*toTwo());
    package->SetHostServer(std::string(kMain) + "/ResPkg/1", std::string(kFallback) + "/ResPkg/1");
    Await(*package->UpdatePackageManifestAsync("1"));
    ASSERT_EQ(package->GetPackageVersion(), "1");

    // While the load waits for version 1's bundle, a callback makes the cached version 2 active.
    server.SetWhileDriving([&] { (void)toTwo(); });
    const pkg::AssetHandle first = package->LoadAssetSync<pkg::TextAsset>("hotCode/Game");
    // Removed before the next load, so that the switch is not started again while that load waits.
    server.SetWhileDriving(nullptr);
    EXPECT_EQ(package->GetPackageVersion(), "2");
    EXPECT_EQ(TextOf(first), "module bytes") << "the load ends with the manifest it began with";
    // Location and bundle name are the same in both versions, so a loader or bundle reused by name
    // alone would return the old text here.
    EXPECT_EQ(TextOf(package->LoadAssetSync<pkg::TextAsset>("hotCode/Game")), "module bytes 2")
        << "nothing loaded for version 1 is taken for version 2";
}

}  // namespace
