/*
 * Tests the files the updater keeps under the persistent data path: the app info record and the
 * local resource manifests. AppVersionManager holds the record in force in memory and writes it to
 * app_info.x, while the two manifest parsers and AppUpdaterContext::SaveAppRevision change single
 * fields of it. Many cases therefore check the copy in memory as well as the file. A record must
 * have been made current before such a change, and a version that cannot be formed must leave both
 * copies as they were.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AssetsFileSystem.h"
#include "core/FormatError.h"
#include "tests/support/EngineFixture.h"
#include "tests/updater/SampleAppInfo.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterHints.h"
#include "updater/AppVersionManager.h"
#include "updater/DataResManifestParser.h"
#include "updater/InvalidVersionStringException.h"
#include "updater/VersionManifestParser.h"
#include "updater/VessaResManifestParser.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;
using testing::SampleAppInfo;

// The updater's local files under a fresh persistent data path.
class AppVersionManagerFileTest : public testing::EngineFixture {
protected:
    fs::path Root() { return Engine().GetApplication().persistentDataPath / "assets"; }
    // Reads raw bytes, so a byte-order mark or changed line ends would show in a comparison. A
    // missing file gives an empty string.
    std::string ReadFile(const std::string& name) {
        std::ifstream in(Root() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& name, const std::string& bytes) {
        // An output stream does not create directories, and the assets folder may not exist yet in
        // a fresh data path.
        fs::create_directories((Root() / name).parent_path());
        std::ofstream(Root() / name, std::ios::binary) << bytes;
    }
    // Returns the names directly under the root, so a test can show that saving leaves no extra
    // file beside the record. A missing root counts as empty.
    std::vector<std::string> FilesInRoot() {
        std::vector<std::string> names;
        if (!fs::exists(Root())) return names;
        for (const auto& entry : fs::directory_iterator(Root()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(AppVersionManagerFileTest, RecordRoundTripsThroughItsFile) {
    EXPECT_FALSE(AppVersionManager::LoadLocalAppInfo().has_value());

    AppVersionManager::MakeCurrentAppInfo(SampleAppInfo());
    const std::string stored = ReadFile("app_info.x");
    EXPECT_EQ(stored, SampleAppInfo().ToJson());
    EXPECT_EQ(stored.front(), '{');  // no byte-order mark
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"app_info.x"});

    // Drops the record held in memory, so the comparison below rests on what was written to the
    // file.
    AppVersionManager::ResetForTesting();
    EXPECT_EQ(AppVersionManager::LoadLocalAppInfo(), SampleAppInfo());
}

TEST_F(AppVersionManagerFileTest, LocalRecordFilesAsOtherWritersLeaveThem) {
    // A record may lack members and carry unknown ones; the missing dataResVersion is read as
    // empty.
    WriteFile("app_info.x", R"({"version":"2.0.1","vessaDataResVersion":"5","TargetPlatform":"Android"})");
    const auto partial = AppVersionManager::LoadLocalAppInfo();
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->version, "2.0.1");
    EXPECT_EQ(partial->dataResVersion, "");

    // A file that starts with a UTF-8 byte-order mark is read as if the mark were absent, although
    // the updater writes none itself.
    WriteFile("app_info.x", "\xEF\xBB\xBF" + SampleAppInfo().ToJson());
    EXPECT_EQ(AppVersionManager::LoadLocalAppInfo(), SampleAppInfo());

    WriteFile("app_info.x", R"({"version":"1.0)");
    EXPECT_THROW(AppVersionManager::LoadLocalAppInfo(), FormatError);
    // The byte FF cannot occur in UTF-8, and this is reported with a different exception type than
    // broken JSON.
    WriteFile("app_info.x", "{\"version\":\"\xFF\"}");
    EXPECT_THROW(AppVersionManager::LoadLocalAppInfo(), std::invalid_argument);
}

TEST_F(AppVersionManagerFileTest, SavingWithoutARecordWritesNothing) {
    EXPECT_THROW(AppVersionManager::SaveCurrentAppInfo(), std::logic_error);
    EXPECT_FALSE(fs::exists(Root() / "app_info.x"));

    // The check for a record has to come before the file is opened for writing, since opening
    // would already empty it and lose the old content.
    WriteFile("app_info.x", "kept");
    EXPECT_THROW(AppVersionManager::SaveCurrentAppInfo(), std::logic_error);
    EXPECT_EQ(ReadFile("app_info.x"), "kept");
}

TEST_F(AppVersionManagerFileTest, SaveReplacesTheOldRecord) {
    // The old content is longer than the new record, so a save that failed to shorten the file
    // would leave a tail of x characters.
    WriteFile("app_info.x", std::string(4096, 'x'));
    AppVersionManager::MakeCurrentAppInfo(SampleAppInfo());
    AppInfoManifest next = SampleAppInfo();
    next.version = "1.2.4";
    AppVersionManager::MakeCurrentAppInfo(next);
    EXPECT_EQ(ReadFile("app_info.x"), next.ToJson());
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"app_info.x"});
}

TEST_F(AppVersionManagerFileTest, VersionDescriptionOfTheRecordInForce) {
    AppVersionManager::MakeCurrentAppInfo(SampleAppInfo());
    EXPECT_EQ(AppVersionManager::GetAppVersionDesc(),
              "App Version : \"1.2.3\" \r\nData Version : \"40\" \r\nVessa Data Version : \"7\" \r\nPlatform "
              ": \"Android\"");
}

TEST_F(AppVersionManagerFileTest, LocalManifestsByName) {
    // A manifest that does not exist is a normal state and gives false or an empty optional, while
    // one that is present but malformed throws, as the last check shows.
    EXPECT_FALSE(AppVersionManager::IsLocalResManifestExist("res_data.json"));
    EXPECT_FALSE(AppVersionManager::LoadLocalResManifestContents("res_data.json").has_value());
    EXPECT_FALSE(AppVersionManager::LoadLocalResManifest("res_data.json").has_value());

    const std::string text = R"({"a":"a#1#h","b/c":"b/c#2#i"})";
    AppVersionManager::SaveToLocalDataResManifest(std::string_view(text), "res_data.json");
    EXPECT_TRUE(AppVersionManager::IsLocalResManifestExist("res_data.json"));
    EXPECT_EQ(AppVersionManager::LoadLocalResManifestContents("res_data.json"), text);
    const auto manifest = AppVersionManager::LoadLocalResManifest("res_data.json");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->Count(), 2);

    const std::vector<std::uint8_t> bytes{'{', '}'};
    // This overload takes bytes, and the missing subdirectory is created on the way.
    AppVersionManager::SaveToLocalDataResManifest(bytes, "sub/res_android.json");
    EXPECT_EQ(ReadFile("sub/res_android.json"), "{}");

    // A name that climbs out of the assets folder is refused, and the next check makes sure that
    // nothing was written before the error.
    EXPECT_THROW(AppVersionManager::SaveToLocalDataResManifest(std::string_view("{}"), "../outside.json"),
                 std::invalid_argument);
    EXPECT_FALSE(fs::exists(Root().parent_path() / "outside.json"));

    // The middle field of an entry must not be negative.
    WriteFile("res_android.json", R"({"a":"a#-1#h"})");
    EXPECT_THROW(AppVersionManager::LoadLocalResManifest("res_android.json"), FormatError);
}

TEST_F(AppVersionManagerFileTest, TableDataFlavour) {
    const DataResManifestParser flavour;
    EXPECT_EQ(flavour.GetUpdateResourceType(), UpdateResourceType::TableData);
    // The key is the local name, and the value holds the remote name and two more fields separated
    // by "#". The remote path is the whole value with "#" encoded, so x#3#h becomes x%233%23h,
    // while the local path puts lua/gen/ before the key.
    const VersionManifest manifest = flavour.Parse(R"({"Config/ItemTable.Bytes":"x#3#h"})");
    const FileDesc& entry = *manifest.Datas()[0];
    EXPECT_EQ(flavour.Serialize(manifest), R"({"Config/ItemTable.Bytes":"x#3#h"})");
    EXPECT_EQ(flavour.GetRemotePath(entry), "x%233%23h");
    EXPECT_EQ(flavour.GetLocalRoot(entry), "lua/gen/Config/ItemTable.Bytes");

    // The hint is read on each call, so the parser created earlier follows the change.
    AppUpdaterHints::Instance().LowerLuaName = true;
    EXPECT_EQ(flavour.GetLocalRoot(entry), "lua/gen/config/itemtable.bytes");
    FileDesc accented;
    // The first two bytes are one accented capital in UTF-8 and must stay as they are, while the
    // ASCII letters IDX become idx.
    accented.N = "\xC3\x84rger/IDX.bytes";  // only ASCII letters change, whatever the device language
    EXPECT_EQ(flavour.GetLocalRoot(accented), "lua/gen/\xC3\x84rger/idx.bytes");

    EXPECT_THROW(flavour.WriteToAppInfo("41", "9"), std::logic_error);
    AppVersionManager::MakeCurrentAppInfo(SampleAppInfo());
    // Table data stores the first argument as its version and ignores the second, so the app
    // version remains 1.2.3.
    flavour.WriteToAppInfo("41", "9");
    AppInfoManifest expected = SampleAppInfo();
    expected.dataResVersion = "41";
    EXPECT_EQ(*AppVersionManager::AppInfo(), expected);
    EXPECT_EQ(AppVersionManager::LoadLocalAppInfo(), expected);
}

TEST_F(AppVersionManagerFileTest, BundleFlavour) {
    const VessaResManifestParser flavour;
    EXPECT_EQ(flavour.GetUpdateResourceType(), UpdateResourceType::NormalResource);
    const VersionManifest manifest = flavour.Parse(R"({"UI/Main.bundle":"UI/Main.bundle#3#h"})");
    EXPECT_EQ(flavour.GetLocalRoot(*manifest.Datas()[0]), "UI/Main.bundle");
    EXPECT_EQ(flavour.GetRemotePath(*manifest.Datas()[0]), "UI/Main.bundle%233%23h");

    EXPECT_THROW(flavour.WriteToAppInfo("8", "12"), std::logic_error);
    AppVersionManager::MakeCurrentAppInfo(SampleAppInfo());
    // An empty second argument updates the resource version and leaves the app version alone.
    flavour.WriteToAppInfo("8", "");
    EXPECT_EQ(AppVersionManager::AppInfo()->vessaDataResVersion, "8");
    EXPECT_EQ(AppVersionManager::AppInfo()->version, "1.2.3");
    // The second argument replaces the last part of the app version as text, so 1.2.3 becomes
    // 1.2.0012 with its zeros kept.
    flavour.WriteToAppInfo("9", "0012");
    AppInfoManifest expected = SampleAppInfo();
    expected.vessaDataResVersion = "9";
    expected.version = "1.2.0012";
    EXPECT_EQ(AppVersionManager::LoadLocalAppInfo(), expected);

    AppInfoManifest unreadable = SampleAppInfo();
    // A version with two parts has no patch to replace. The error must come before the resource
    // version 10 is stored, so the record stays unchanged.
    unreadable.version = "1.2";
    AppVersionManager::MakeCurrentAppInfo(unreadable);
    EXPECT_THROW(flavour.WriteToAppInfo("10", "13"), InvalidVersionStringException);
    EXPECT_EQ(*AppVersionManager::AppInfo(), unreadable);
}

TEST_F(AppVersionManagerFileTest, SaveAppRevisionTakesTheTargetRevisionAsPatch) {
    AppUpdaterContext context{AppUpdaterConfig{}};
    EXPECT_THROW(context.SaveAppRevision(), std::logic_error);

    AppVersionManager::MakeCurrentAppInfo(SampleAppInfo());
    // With the file gone, the next check can pass only if the call writes the record even when no
    // target revision is set.
    fs::remove(Root() / "app_info.x");
    context.SaveAppRevision();
    EXPECT_EQ(AppVersionManager::LoadLocalAppInfo(), SampleAppInfo());

    context.TargetResVersionNum = "57";
    context.SaveAppRevision();
    EXPECT_EQ(AppVersionManager::AppInfo()->version, "1.2.57");
    EXPECT_EQ(AppVersionManager::LoadLocalAppInfo()->version, "1.2.57");
}

TEST_F(AppVersionManagerFileTest, ARevisionThatIsNoPatchNumberLeavesTheRecordReadable) {
    AppUpdaterContext context{AppUpdaterConfig{}};
    AppVersionManager::MakeCurrentAppInfo(SampleAppInfo());
    // Five digits are refused as a patch number, and the old version must survive both in memory
    // and on disk.
    context.TargetResVersionNum = "10000";
    EXPECT_THROW(context.SaveAppRevision(), InvalidVersionStringException);
    EXPECT_EQ(AppVersionManager::AppInfo()->version, "1.2.3");
    EXPECT_EQ(AppVersionManager::LoadLocalAppInfo()->version, "1.2.3");

    const VessaResManifestParser flavour;
    // The valid resource version 9 must not be saved either when the revision beside it is
    // refused.
    EXPECT_THROW(flavour.WriteToAppInfo("9", "12/3"), InvalidVersionStringException);
    EXPECT_EQ(AppVersionManager::LoadLocalAppInfo(), SampleAppInfo());
}

}  // namespace
}  // namespace bingo
