/*
 * Tests which bundles a package still has to download and how a downloader fetches them. SetUp
 * packs a manifest of five bundles, and a test then obtains a list by tags, makes a downloader
 * from it, attaches Watch, calls BeginDownload and steps frames until it is done. Watch writes
 * each callback as a line into events, so order and numbers can be compared exactly. The fixture's
 * server can be told to fail or damage chosen URLs, on the main or the fallback root.
 */
#include <gtest/gtest.h>

#include "platform/packages/FileStore.h"
#include "platform/packages/TextAsset.h"
#include "tests/platform/packages/PackageFixture.h"

namespace {

using bingo::testing::PackageFixture;
using pkg::AssetPackageSystem;

class DownloadTest : public PackageFixture {
protected:
    // Bundles of different sizes, so that byte counts tell them apart.
    void SetUp() override {
        // Each entry gives a bundle's name, its tags and its assets. "common" has no tag and is
        // therefore wanted by every tag query for downloads.
        manifest = Pack("ResPkg", "1",
                        {{"login", {"login"}, {{"ui/login", std::string(600, 'l')}}},
                         {"conf", {"conf"}, {{"conf/table", std::string(1500, 'c')}}},
                         {"common", {}, {{"common/font", std::string(100, 'f')}}},
                         {"shipped", {"login"}, {{"ui/splash", "s"}}},
                         {"code", {"code"}, {{"hotCode/Game", std::string(2600, 'g')}}}});
        // Marks this bundle as delivered with the application: it carries the "login" tag but
        // never needs a download.
        shipped.files.insert(BundleOf(*manifest, "shipped").file);
    }

    std::vector<std::string> Names(const pkg::DownloadList& list) const {
        std::vector<std::string> names;
        for (const auto& entry : list) names.push_back(entry.bundleName);
        return names;
    }

    // Records every callback of a downloader as a line.
    void Watch(pkg::PackageDownloader& downloader) {
        // The callbacks hold the fixture, not the downloader, so events stays readable after the
        // downloader is gone.
        downloader.onStartDownloadFile = [this](const std::string& name, std::int64_t size) {
            events.push_back("start " + name + " " + std::to_string(size));
        };
        // The callback passes totals before current values, while the line prints current before
        // total, as in "2/3".
        downloader.onDownloadProgress = [this](int totalCount, int count, std::int64_t totalBytes,
                                               std::int64_t bytes) {
            events.push_back("progress " + std::to_string(count) + "/" + std::to_string(totalCount) + " " +
                             std::to_string(bytes) + "/" + std::to_string(totalBytes));
        };
        downloader.onDownloadError = [this](const std::string& name, const std::string& error) {
            events.push_back("error " + name + " " + error);
        };
        downloader.onDownloadOver = [this](bool succeeded) {
            events.push_back(succeeded ? "over true" : "over false");
        };
    }

    // Like Url, this reads the manifest and is valid only after SetUp has filled it.
    std::int64_t SizeOf(const std::string& bundle) const { return BundleOf(*manifest, bundle).size; }
    std::string Url(const std::string& root, const std::string& bundle) const {
        return BundleUrl(root, "ResPkg", "1", BundleOf(*manifest, bundle));
    }
    // The server addresses include the package name and version, so they match what Url builds for
    // the same bundle.
    pkg::AssetPackage& VersionedPackage() {
        auto& package = InitializedPackage("ResPkg");
        package.SetHostServer(std::string(kMain) + "/ResPkg/1", std::string(kFallback) + "/ResPkg/1");
        return package;
    }

    std::optional<pkg::PackageManifest> manifest;
    std::vector<std::string> events;
};

TEST_F(DownloadTest, ListsMissingBundlesThatCarryATagOrNoTagInManifestOrder) {
    auto& package = VersionedPackage();
    const auto list = package.GetDownloadListByTags({"login", "code"});
    // Three of the five remain: "conf" lacks both tags, "shipped" is already on the device, and
    // "common" comes along untagged.
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"login", "common", "code"}));
    const auto& login = list->front();
    EXPECT_EQ(login.fileName, BundleOf(*manifest, "login").file);
    EXPECT_EQ(login.sizeBytes, SizeOf("login"));
    EXPECT_EQ(login.mainUrl, Url(kMain, "login"));
    EXPECT_EQ(login.fallbackUrl, Url(kFallback, "login"));
    // Compares pointers, not contents: two equal queries must give two separate lists.
    EXPECT_NE(package.GetDownloadListByTags({"login"}), package.GetDownloadListByTags({"login"}))
        << "built anew";
    EXPECT_EQ(Names(*package.GetDownloadListByTags({"nothing"})), (std::vector<std::string>{"common"}));

    // A bundle that a load has fetched is cached and listed no more.
    EXPECT_TRUE(package.LoadAssetSync<pkg::TextAsset>("conf/table").IsValid());
    EXPECT_EQ(Names(*package.GetDownloadListByTags({"conf"})), (std::vector<std::string>{"common"}));

    // Outside host play mode: always the package's one empty list.
    auto& idle = AssetPackageSystem::CreatePackage("Idle");
    // This package was never initialized. Both queries, though for different tags, must return the
    // same pointer.
    const auto empty = idle.GetDownloadListByTags({"login"});
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(empty->capacity(), 0U);
    EXPECT_EQ(idle.GetDownloadListByTags({"conf"}), empty);
}

TEST_F(DownloadTest, AssetInfosByTagAndWhatMustComeFromTheServer) {
    auto& package = VersionedPackage();
    // Without a manifest there is no result at all, which differs from the empty result for an
    // unknown tag below.
    EXPECT_FALSE(AssetPackageSystem::CreatePackage("Idle").GetAssetInfos({"login"}));
    const auto infos = package.GetAssetInfos({"login"});
    ASSERT_TRUE(infos);
    // Unlike the download list, this query includes the shipped bundle and leaves out the untagged
    // one.
    ASSERT_EQ(infos->size(), 2U);
    EXPECT_EQ((*infos)[0].location, "ui/login");
    EXPECT_EQ((*infos)[1].location, "ui/splash");
    EXPECT_TRUE(package.IsNeedDownloadFromRemote((*infos)[0]));
    EXPECT_FALSE(package.IsNeedDownloadFromRemote((*infos)[1])) << "shipped";
    EXPECT_TRUE(package.GetAssetInfos({"none"})->empty());
    EXPECT_TRUE(package.GetAssetInfos({})->empty()) << "untagged bundles carry no tag";
}

TEST_F(DownloadTest, RunsAtMostTheLimitAtOnceAndReportsInOrder) {
    auto& package = VersionedPackage();
    // The last two arguments are the number of simultaneous downloads, 2, and the retries for each
    // bundle, 3.
    auto downloader =
        AssetPackageSystem::CreatePatchDownloader(package.GetDownloadListByTags({"login", "conf"}), 2, 3);
    Watch(*downloader);
    EXPECT_EQ(downloader->TotalDownloadCount(), 3);
    const std::int64_t total = SizeOf("login") + SizeOf("conf") + SizeOf("common");
    EXPECT_EQ(downloader->TotalDownloadBytes(), total);
    downloader->BeginDownload();
    EXPECT_TRUE(events.empty()) << "nothing happens inside the call";
    StepUntil([&] { return downloader->IsDone(); });
    const std::string login = std::to_string(SizeOf("login"));
    const std::string loginConf = std::to_string(SizeOf("login") + SizeOf("conf"));
    // With two slots, login and conf start together. Both have arrived by the first progress line,
    // which therefore says 2/3, and common takes a free slot before that line is written.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "start login " + login,
                          "start conf " + std::to_string(SizeOf("conf")),
                          "start common " + std::to_string(SizeOf("common")),
                          "progress 2/3 " + loginConf + "/" + std::to_string(total),
                          "progress 3/3 " + std::to_string(total) + "/" + std::to_string(total),
                          "over true",
                      }));
    EXPECT_TRUE(downloader->Succeeded());
    EXPECT_FLOAT_EQ(downloader->Progress(), 1.0F);
    EXPECT_EQ(downloader->CurrentDownloadCount(), 3);
    // Everything fetched is now cached, so a new query finds nothing missing.
    EXPECT_TRUE(package.GetDownloadListByTags({"login", "conf"})->empty());

    // Each fetch was announced with the last load location, once.
    EXPECT_EQ(CountLines("file=" + BundleOf(*manifest, "login").file + ", url=" + Url(kMain, "login") +
                         ", lastLoadAssetPath:"),
              1);
    EXPECT_EQ(downloadRecords.size(), 3U);
    // The second part is the last load location, empty because this test has loaded no asset.
    EXPECT_EQ(downloadRecords.front(), (std::pair<std::string, std::string>{"login", ""}));
}

TEST_F(DownloadTest, RetriesOnTheFallbackAndRefusesDamagedBundles) {
    auto& package = VersionedPackage();
    // One failure on the main root sends the retry to the fallback.
    server.Fail(Url(kMain, "login"), 1);
    // This bundle arrives, but damaged; the check of its content must count as a failed attempt
    // and lead to the fallback too.
    server.Corrupt(Url(kMain, "common"));
    auto downloader =
        AssetPackageSystem::CreatePatchDownloader(package.GetDownloadListByTags({"login"}), 5, 1);
    Watch(*downloader);
    downloader->BeginDownload();
    StepUntil([&] { return downloader->IsDone(); });
    EXPECT_TRUE(downloader->Succeeded());
    EXPECT_EQ(server.CountRequests(Url(kFallback, "login")), 1);
    EXPECT_EQ(server.CountRequests(Url(kFallback, "common")), 1);
    // login was tried once on each root, so its start is reported twice.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return e.rfind("start login", 0) == 0; }),
              2)
        << "each attempt starts the file";
    EXPECT_EQ(events.back(), "over true");
}

TEST_F(DownloadTest, ABundleThatFailsAfterItsRetriesFailsTheRunAfterTheOthersArrived) {
    auto& package = VersionedPackage();
    // Without a count the failure is permanent, so no retry can help this bundle.
    server.Fail(Url(kMain, "common"));
    server.Fail(Url(kFallback, "common"));
    server.Corrupt(Url(kMain, "conf"));
    server.Corrupt(Url(kFallback, "conf"));
    // One download at a time with two retries gives each bundle three attempts.
    auto downloader =
        AssetPackageSystem::CreatePatchDownloader(package.GetDownloadListByTags({"login", "conf"}), 1, 2);
    Watch(*downloader);
    downloader->BeginDownload();
    StepUntil([&] { return downloader->IsDone(); });
    EXPECT_FALSE(downloader->Succeeded());
    // One attempt plus two retries makes three requests, shared between the two roots.
    EXPECT_EQ(server.CountRequests(Url(kMain, "common")) + server.CountRequests(Url(kFallback, "common")), 3);
    ASSERT_GE(events.size(), 2U);
    // Two bundles failed but a single error is reported. It names the main root because the
    // attempts alternate main, fallback, main, and the last one decides the message.
    EXPECT_EQ(events[events.size() - 2], "error conf " + Url(kMain, "conf") + ": SHA-256 mismatch for " +
                                             BundleOf(*manifest, "conf").file)
        << "the first failed bundle in list order";
    EXPECT_EQ(events.back(), "over false");
    // Only login arrived; failed bundles do not count.
    EXPECT_EQ(downloader->CurrentDownloadCount(), 1);
    // A failed bundle must not enter the cache, so both are still listed as missing.
    EXPECT_EQ(Names(*package.GetDownloadListByTags({"login", "conf"})),
              (std::vector<std::string>{"conf", "common"}));
}

TEST_F(DownloadTest, AnEmptyRunEndsWithoutProgress) {
    auto downloader =
        AssetPackageSystem::CreatePatchDownloader(std::make_shared<const pkg::DownloadList>(), 5, 3);
    Watch(*downloader);
    downloader->BeginDownload();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"over true"}));
    // With nothing to download the fraction would be 0/0; it is reported as 0 even though the run
    // has ended.
    EXPECT_EQ(downloader->Progress(), 0.0F);
    Step();
    EXPECT_EQ(events.size(), 1U) << "over comes once";
}

TEST_F(DownloadTest, ADownloaderDestroyedByItsOwnCallbackStopsQuietly) {
    auto& package = VersionedPackage();
    auto downloader =
        AssetPackageSystem::CreatePatchDownloader(package.GetDownloadListByTags({"login"}), 1, 3);
    Watch(*downloader);
    // Replaces the start callback that Watch installed.
    downloader->onStartDownloadFile = [&](const std::string& name, std::int64_t) {
        events.push_back("start " + name);
        // This destroys the downloader, and the callback with it, in the middle of its own call,
        // so the code that made the call must not use either afterwards. The single event shows
        // that neither progress nor an end is reported.
        downloader.reset();
    };
    downloader->BeginDownload();
    StepFrames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"start login"}));

    // Destroyed while a fetch runs: that fetch no longer counts as running.
    auto second = AssetPackageSystem::CreatePatchDownloader(package.GetDownloadListByTags({"login"}), 1, 3);
    second->BeginDownload();
    // One frame is enough to start the fetch, which is then abandoned.
    Step();
    second.reset();
    StepFrames(3);
    // The limit is one: if the abandoned fetch still held its place, this run could never start
    // and the wait below would not end.
    auto third = AssetPackageSystem::CreatePatchDownloader(package.GetDownloadListByTags({"login"}), 1, 3);
    Watch(*third);
    third->BeginDownload();
    StepUntil([&] { return third->IsDone(); });
    EXPECT_TRUE(third->Succeeded());
    // login was announced by each of the three downloaders, since the first two never completed
    // it.
    EXPECT_EQ(CountLines("file=" + BundleOf(*manifest, "login").file), 3) << "every fresh fetch is announced";
}

}  // namespace
