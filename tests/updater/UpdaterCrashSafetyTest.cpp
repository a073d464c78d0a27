/*
 * Kills the updater after each possible number of downloaded files and checks that what is on disk
 * is usable and that the next run finishes the update. The fixture ships old built-in groups and
 * publishes new ones; every round starts from an empty local folder, stops one run midway, checks
 * the stored state, then lets a second run go to its end on the same folder.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/updater/UpdaterFlowFixture.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppVersionManager.h"
#include "updater/Version.h"
#include "updater/VersionManifestParser.h"

namespace bingo {
namespace {

using devserver::UpdaterFile;
using devserver::UpdaterFileServer;
using testing::UpdaterFlowFixture;

const std::vector<UpdaterFile> kOldData = {{"a.lua", "a1", {}}, {"b.lua", "b1", {}}};
// All old files change and one is added, so each of the three has to be fetched; with the two new
// bundles that makes five downloads.
const std::vector<UpdaterFile> kNewData = {{"a.lua", "a2", {}}, {"b.lua", "b2", {}}, {"c.lua", "c2", {}}};
const std::vector<UpdaterFile> kOldBundles = {{"x.bundle", "x1", {}}};
const std::vector<UpdaterFile> kNewBundles = {{"x.bundle", "x2", {}}, {"y.bundle", "y2", {}}};

class UpdaterCrashSafetyTest : public UpdaterFlowFixture {
protected:
    UpdaterCrashSafetyTest() {
        ShipBuiltin("1.0.0", "d1", "b1", kOldData, kOldBundles);
        Files().PublishGroup("res_data.json", "d2", kNewData);
        Files().PublishGroup("res_android.json", "b2", kNewBundles);
        Answer("d2", "b2", "5");
    }

    std::size_t FilesWritten() { return AppUpdaterContext::Current().ProgressData.CurrentDownloadFileCount; }

    // The stored state is readable, and a group recorded at its new version has every new file.
    void ExpectConsistentInstallation() {
        const AppInfoManifest record = AppVersionManager::ParseAppInfo(ReadLocal("app_info.x"));
        EXPECT_NO_THROW(Version(record.version)) << record.version;
        EXPECT_NO_THROW(VersionManifestParser::Parse(ReadLocal("res_data.json"), ""));
        EXPECT_NO_THROW(VersionManifestParser::Parse(ReadLocal("res_android.json"), ""));
        // The rule runs one way: a group recorded at its new version must be complete, while one
        // still at the old version may already have some new files beside it.
        if (record.dataResVersion == "d2") {
            for (const auto& file : kNewData) EXPECT_EQ(ReadLocal("lua/gen/" + file.name), file.content);
        } else {
            EXPECT_EQ(record.dataResVersion, "d1");
        }
        if (record.vessaDataResVersion == "b2") {
            for (const auto& file : kNewBundles) EXPECT_EQ(ReadLocal(file.name), file.content);
        } else {
            EXPECT_EQ(record.vessaDataResVersion, "b1");
        }
    }
};

TEST_F(UpdaterCrashSafetyTest, AKillBetweenAnyTwoFilesLeavesAnInstallationThatTheNextRunCompletes) {
    const std::size_t total = kNewBundles.size() + kNewData.size();
    // With five files, `written` goes from 1 to 4, the gaps between two files.
    for (std::size_t written = 1; written < total; ++written) {
        SCOPED_TRACE("killed after file " + std::to_string(written));
        std::filesystem::remove_all(DataDir() / "persistent");
        StartUpdater();
        // Several files may finish in one frame, so the count can pass `written`; hence >=.
        ASSERT_TRUE(PumpUntil([&] { return FilesWritten() >= written; }));
        Kill();
        ExpectConsistentInstallation();

        StartUpdater();
        ASSERT_TRUE(RunUntilRested());
        ASSERT_EQ(Outcome(), AppUpdaterState::Done) << AppUpdaterContext::Current().InfoStringBuilder;
        ExpectConsistentInstallation();
        const AppInfoManifest record = AppVersionManager::ParseAppInfo(ReadLocal("app_info.x"));
        EXPECT_EQ(record.dataResVersion, "d2");
        EXPECT_EQ(record.vessaDataResVersion, "b2");
        EXPECT_EQ(record.version, "1.0.5");
        // Clears engine and statics, so the next round can delete the folder and start afresh.
        Kill();
    }
}

}  // namespace
}  // namespace bingo
