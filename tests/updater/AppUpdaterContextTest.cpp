/*
 * Exercises the updater's context object: its settings, the URLs it builds, the lookup of the
 * current version file, its debug text and log, and what a clear between runs resets. Most cases
 * use a fixture with a context built from fixed settings, so the expected URLs can be written out
 * in full. The shared instance behind AppUpdaterContext::Current() outlives a single call, so the
 * case that supplies its own settings file resets it before and after. Group lookups combine
 * CurrentResVersionIdx with the ResVersions and LocalResFiles arrays, which have to be filled
 * before the index means anything. The last case covers the fixed texts that ErrorTypeHelper gives
 * for error codes.
 */
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FormatError.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "updater/AppUpdaterContext.h"
#include "updater/ErrorTypeHelper.h"
#include "updater/IAppUpdaterRequester.h"
#include "updater/TimeUtility.h"

namespace bingo {
namespace {

// Gives the four sources different hosts, so a URL in an assertion shows which base was picked.
// The root is a parameter because some cases need a blank or a different one.
AppUpdaterConfig Settings(std::string remoteRoot = "root") {
    AppUpdaterConfig config;
    config.cdnUrl = "https://cdn";
    config.cdnUrl2 = "https://cdn2";
    config.ossUrl = "https://oss";
    config.serverUrl = "https://server";
    config.channel = "online";
    config.remoteRoot = std::move(remoteRoot);
    return config;
}

class AppUpdaterContextTest : public testing::EngineFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so changes made to this context in one
    // case do not reach the next.
    AppUpdaterContext context_{Settings()};
};

// Does nothing and never calls the action it is handed. The clear test needs just its address, to
// check that the same requester is still attached afterwards.
class SilentRequester : public IAppUpdaterRequester {
public:
    void Update() override {}
    void ReqGetVersion(const VantorConfig::Server*, const std::string&, const std::optional<std::string>&,
                       const std::string&, FileServerType, GetVersionResponseInfoAction) override {}
};

// Records the queries in the order they arrive, so a test can check the sequence as well as the
// figures. The three answers differ (70, 100 and 30), so a value stored in the wrong field would
// show up.
class CountingStorage : public IStorageInfoProvider {
public:
    std::int32_t GetAvailableDiskSpace() override { return Answer("available", 70); }
    std::int32_t GetTotalDiskSpace() override { return Answer("total", 100); }
    std::int32_t GetBusyDiskSpace() override { return Answer("busy", 30); }
    std::vector<std::string> calls;

private:
    // Shared by the three overrides so that no query can return a figure without leaving its name
    // in the list.
    std::int32_t Answer(std::string name, std::int32_t value) {
        calls.push_back(std::move(name));
        return value;
    }
};

TEST_F(AppUpdaterContextTest, CurrentReadsTheBuiltInSettingsOnce) {
    AppUpdaterContext& current = AppUpdaterContext::Current();
    // Comparing addresses shows that the second call returns the same object and not an equal
    // copy.
    EXPECT_EQ(&current, &AppUpdaterContext::Current());
    EXPECT_FALSE(current.Config().cdnUrl.empty());
    EXPECT_FALSE(current.Config().skipAppUpdater);
    // Minus one means that no group is selected; Clear puts the same value back.
    EXPECT_EQ(current.CurrentResVersionIdx, -1);
    EXPECT_TRUE(current.TargetResVersionNum.empty());
    EXPECT_EQ(current.ErrorType, AppUpdaterErrorType::None);
}

// Runs its own engine on an empty directory instead of using the fixture, because it has to
// control whether the settings file exists and what it holds. A failed load must not be
// remembered: the third attempt succeeds in the same process once the file is valid.
TEST(AppUpdaterContextSettingsTest, MissingOrMalformedSettingsAreNotKept) {
    testing::TempDir builtin;
    engine::EngineConfig config;
    config.manualClock = true;
    config.builtinDataPath = builtin.Path();
    engine::Engine engine(std::move(config));
    // A context left by an earlier test would be returned as it is, and the files written below
    // would never be read.
    AppUpdaterContext::ResetForTesting();

    EXPECT_THROW(AppUpdaterContext::Current(), engine::ResourceError);
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // flushed and closed before Current() opens it. The number 5 is valid JSON but the wrong type
    // for a URL, which gives a FormatError and not the ResourceError of a missing file.
    std::ofstream(builtin.Path() / "appupdater.json") << R"({"cdnUrl": 5})";
    EXPECT_THROW(AppUpdaterContext::Current(), FormatError);
    std::ofstream(builtin.Path() / "appupdater.json") << R"({"cdnUrl": "https://a", "skipAppUpdater": true})";
    const AppUpdaterContext& current = AppUpdaterContext::Current();
    EXPECT_EQ(current.Config().cdnUrl, "https://a");
    // The file has no ossUrl, and a missing member is left empty without failing the load.
    EXPECT_EQ(current.Config().ossUrl, "");
    EXPECT_TRUE(current.Config().skipAppUpdater);
    // Keeps the settings from the temporary directory out of tests that run later in the same
    // process.
    AppUpdaterContext::ResetForTesting();
}

// The extra member "other" in the input shows that unknown names are ignored, so a settings file
// may carry more than this parser reads.
TEST(AppUpdaterConfigTest, ReadsEveryMemberAndKeepsDefaultsForMissingOnes) {
    const AppUpdaterConfig config = AppUpdaterConfig::FromJson(
        R"({"cdnUrl":"c","ossUrl":"o","cdnUrl2":"c2","serverUrl":"s","channel":"ch","remoteRoot":"r","skipAppUpdater":true,"other":1})");
    EXPECT_EQ(config.cdnUrl, "c");
    EXPECT_EQ(config.ossUrl, "o");
    EXPECT_EQ(config.cdnUrl2, "c2");
    EXPECT_EQ(config.serverUrl, "s");
    EXPECT_EQ(config.channel, "ch");
    EXPECT_EQ(config.remoteRoot, "r");
    EXPECT_TRUE(config.skipAppUpdater);

    EXPECT_EQ(AppUpdaterConfig::FromJson("{}").channel, "");
    // The refused inputs are empty text, an array at the top level, a cut-off object, a string
    // where a boolean belongs, and a null string member. The last one shows that null is not
    // treated like a missing member, which would keep its default.
    for (const char* bad : {"", "[]", "{", R"({"skipAppUpdater":"true"})", R"({"channel":null})"}) {
        EXPECT_THROW(AppUpdaterConfig::FromJson(bad), FormatError) << bad;
    }
}

TEST_F(AppUpdaterContextTest, RemoteRootFollowsEachSourcesBase) {
    EXPECT_EQ(context_.GetRemoteRootUrl(FileServerType::CDN), "https://cdn/root");
    EXPECT_EQ(context_.GetRemoteRootUrl(FileServerType::CDN2), "https://cdn2/root");
    EXPECT_EQ(context_.GetRemoteRootUrl(FileServerType::OSS), "https://oss/root");
    EXPECT_EQ(context_.GetRemoteRootUrl(FileServerType::SERVER), "https://server/root");
    // A value outside the enum falls back to cdnUrl; it does not throw or yield an empty base.
    EXPECT_EQ(context_.GetRemoteRootUrl(static_cast<FileServerType>(9)), "https://cdn/root");

    // A root made up of whitespace counts as no root, so neither the blanks nor a separating slash
    // are added and the result is the bare host.
    for (const char* blank : {"", "   ", "\t \n"}) {
        const AppUpdaterContext bare(Settings(blank));
        EXPECT_EQ(bare.GetRemoteRootUrl(FileServerType::OSS), "https://oss") << '"' << blank << '"';
    }
    EXPECT_EQ(AppUpdaterContext(Settings("a")).GetRemoteRootUrl(FileServerType::CDN), "https://cdn/a");
}

TEST_F(AppUpdaterContextTest, DocumentUrlsCarryTheChannelTheIdAndOneMinuteStamp) {
    // The slash in the channel stays a path separator in the expected URLs, unlike a slash in a
    // document id, which is percent-encoded.
    context_.Channel = "kp/kp-online";
    const std::regex current(R"(https://cdn2/root/vantor/kp/kp-online-vantor\.json\?v=(\d+)&t=(\d+))");
    const std::regex byId(R"(https://server/root/vantor/kp/kp-online-vantor\.json_doc-42\?v=(\d+)&t=(\d+))");

    // The minute may change while the test runs, so the stamps are checked against bounds taken
    // before and after. With whole-number division, second 119 belongs to minute 1 and second 120
    // to minute 2.
    const std::int64_t before = TimeUtility::GetCurrentTimeSeconds() / 60;
    std::smatch match;
    // The match results hold iterators into the searched string, so the URL needs a named variable
    // that lives as long as they are read.
    const std::string plain = context_.GetVantorUrl("", FileServerType::CDN2);
    ASSERT_TRUE(std::regex_match(plain, match, current)) << plain;
    EXPECT_EQ(match[1], match[2]);
    // Copied out as a number here because the next regex_match overwrites the match results.
    const std::int64_t minute = std::stoll(match[1]);
    const std::string withId = context_.GetVantorUrl("doc-42", FileServerType::SERVER);
    ASSERT_TRUE(std::regex_match(withId, match, byId)) << withId;
    EXPECT_EQ(match[1], match[2]);
    const std::int64_t after = TimeUtility::GetCurrentTimeSeconds() / 60;
    EXPECT_GE(minute, before);
    EXPECT_LE(std::stoll(match[1]), after);
}

// The id ends up inside a file name, so characters with a meaning in a URL are percent-encoded:
// "/" becomes %2F, "?" %3F, "=" %3D, "#" %23 and "&" %26. The dots stay, but without a real slash
// they cannot form a parent directory step.
TEST_F(AppUpdaterContextTest, DocumentIdFromAnAnswerCannotChangeThePathOrQuery) {
    context_.Channel = "ch";
    const std::string url = context_.GetVantorUrl("../x?y=1#z&w", FileServerType::CDN);
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test. The prefix stops after "v=" because the stamp that follows changes
    // with the time.
    EXPECT_EQ(url.rfind("https://cdn/root/vantor/ch-vantor.json_..%2Fx%3Fy%3D1%23z%26w?v=", 0), 0U) << url;
}

TEST_F(AppUpdaterContextTest, ManifestNamesAndTheirUrls) {
    // Name and version are joined by "#", which is written as %23 because a plain one would start
    // the URL fragment. Version 12 therefore gives res_data.json%2312.
    EXPECT_EQ(AppUpdaterContext::GetCurDataResManifestName("12"), "res_data.json%2312");
    EXPECT_EQ(AppUpdaterContext::GetCurVessaResManifestName("1.0.7"), "res_android.json%231.0.7");
    // Versions come from the version answer: nothing in them may reach the path.
    EXPECT_EQ(AppUpdaterContext::GetCurDataResManifestName("1/../../x?#"),
              "res_data.json%231%2F..%2F..%2Fx%3F%23");

    // The two arrays are parallel: one index selects the remote name here and the local name in
    // LocalResFiles. Index 1 picks the table data manifest in both, so their order must match.
    context_.ResVersions = {AppUpdaterContext::GetCurVessaResManifestName("3"),
                            AppUpdaterContext::GetCurDataResManifestName("9")};
    context_.LocalResFiles = {"res_android.json", "res_data.json"};
    context_.CurrentResVersionIdx = 1;
    // The stored name is already encoded and is appended unchanged. Encoding it again would turn
    // %23 into %2523 and address another file.
    EXPECT_EQ(context_.GetCurrentVerisonFileUrl(FileServerType::CDN),
              "https://cdn/root/version_list/res_data.json%239");
    EXPECT_EQ(context_.GetCurrentVerisonFileUrl(FileServerType::OSS),
              "https://oss/root/version_list/res_data.json%239");
    EXPECT_EQ(context_.GetCurrentVersionFileName(), "res_data.json%239");
    EXPECT_EQ(context_.GetCurrentLocalVersionFileName(), "res_data.json");
}

// With two entries the valid indexes are 0 and 1. The loop tries the unselected value, the first
// index past the end and one further out. The two name lookups answer with an empty optional,
// while building a URL throws, because there is no usable URL without a name.
TEST_F(AppUpdaterContextTest, CurrentGroupOutsideTheArrays) {
    for (const std::int32_t index : {-1, 2, 7}) {
        context_.ResVersions = {"a", "b"};
        context_.CurrentResVersionIdx = index;
        EXPECT_FALSE(context_.GetCurrentVersionFileName().has_value());
        EXPECT_FALSE(context_.GetCurrentLocalVersionFileName().has_value());
        try {
            context_.GetCurrentVerisonFileUrl(FileServerType::CDN);
            // ADD_FAILURE records the problem without leaving the test, so the remaining indexes
            // are still tried.
            ADD_FAILURE() << "no error for index " << index;
        } catch (const std::logic_error& error) {
            // The colon in the expected message is the full-width character, so replacing it with
            // an ASCII colon makes the comparison fail.
            EXPECT_EQ(std::string(error.what()),
                      "Get current version file url error ! CurrentResVersionIdx ：" + std::to_string(index));
        }
    }
}

// The platform is read at the time of the call, so changing it on the running engine changes the
// next name. A platform without a manifest name throws, so no URL is built for a file that has no
// defined name.
TEST_F(AppUpdaterContextTest, BundleManifestNameNeedsAKnownPlatform) {
    Engine().GetApplication().platform = "iOS";
    EXPECT_EQ(AppUpdaterContext::GetCurVessaResManifestName("2"), "res_ios.json%232");
    Engine().GetApplication().platform = "PlayStation";
    EXPECT_THROW(AppUpdaterContext::GetCurVessaResManifestName("2"), std::logic_error);
}

// These URLs leave out remoteRoot, unlike the document and manifest URLs. CDN uses cdnUrl, while
// the other three sources share ossUrl, so CDN2 and SERVER do not reach their own hosts here. A
// path that is already encoded passes through unchanged.
TEST_F(AppUpdaterContextTest, ResourceFilesComeFromTheCdnOrObjectStorageWithoutTheRoot) {
    EXPECT_EQ(context_.GetRemoteResFileUrl("a/b.bundle%2312%23ff", FileServerType::CDN),
              "https://cdn/a/b.bundle%2312%23ff");
    EXPECT_EQ(context_.GetRemoteResFileUrl("f", FileServerType::OSS), "https://oss/f");
    EXPECT_EQ(context_.GetRemoteResFileUrl("f", FileServerType::CDN2), "https://oss/f");
    EXPECT_EQ(context_.GetRemoteResFileUrl("f", FileServerType::SERVER), "https://oss/f");
}

TEST_F(AppUpdaterContextTest, StreamingAssetsPathAndLanguage) {
    EXPECT_EQ(context_.GetStreamingAssetsPath("app_info.x"),
              Engine().GetApplication().streamingAssetsPath.string() + "/app_info.x");
    // The answer is "en" until the test stores a preference, and the stored value is picked up by
    // the very next call.
    EXPECT_EQ(AppUpdaterContext::GetCurrentLanguageName(), "en");
    Engine().GetPreferences().SetString("APP_LANGUAGE_KEY", "fr");
    EXPECT_EQ(AppUpdaterContext::GetCurrentLanguageName(), "fr");
}

TEST_F(AppUpdaterContextTest, RunLogLinesStartWithTheLocalTime) {
    context_.AppendInfo("first");
    context_.AppendInfo("second");
    // regex_match has to cover the whole text, so this also proves that there are two lines, in
    // the order of the calls, each ended by a newline. The time is checked by its shape and not by
    // its value.
    const std::regex lines(R"(\d\d:\d\d:\d\d first\n\d\d:\d\d:\d\d second\n)");
    EXPECT_TRUE(std::regex_match(context_.InfoStringBuilder, lines)) << context_.InfoStringBuilder;
}

TEST_F(AppUpdaterContextTest, StorageFiguresAreFetchedInOrderOnlyWithAProvider) {
    // Without a provider the call returns quietly and leaves the figures marked as not ready.
    context_.FetchDeviceStorageInfo();
    EXPECT_FALSE(context_.DiskInfo.IsGetReady);

    auto storage = std::make_shared<CountingStorage>();
    context_.StorageInfoProvider = storage;
    context_.FetchDeviceStorageInfo();
    // The query order is available, busy, total, which differs from the order in which the
    // provider class above declares its methods.
    EXPECT_EQ(storage->calls, (std::vector<std::string>{"available", "busy", "total"}));
    EXPECT_TRUE(context_.DiskInfo.IsGetReady);
    EXPECT_EQ(context_.DiskInfo.AvailableSpace, 70);
    EXPECT_EQ(context_.DiskInfo.BusySpace, 30);
    EXPECT_EQ(context_.DiskInfo.TotalSpace, 100);
    // The epoch in local time is the value Clear resets this field to, so a later time shows that
    // the fetch stamped it.
    EXPECT_GT(context_.DiskInfo.time, TimeUtility::LocalTime(TimeUtility::EpochTime));
}

// A fresh context has no disk figures and no error, so the text ends after the download time, with
// neither the disk lines nor the error line.
TEST_F(AppUpdaterContextTest, DebugTextOfAFreshContext) {
    EXPECT_EQ(context_.ToString(),
              "更新的资源类型 : 未知\n"
              "当前所属状态 : \n"
              "当前下载进度 : 0.0%\n"
              "当前需要下载的文件数量 : 0\n"
              "当前需要下载的文件大小 : 0\n"
              "正在下载的文件大小 : 0\n"
              "当前已下载的文件数量 : 0\n"
              "当前已下载的文件大小 : 0\n"
              "当前下载的总时长 : 0\n");
}

TEST_F(AppUpdaterContextTest, DebugTextWithDiskFiguresAndAnError) {
    context_.ProgressData.CurrentUpdateResourceType = UpdateResourceType::NormalResource;
    context_.StateName = "AppUpdateDataResState";
    // The fraction is printed as a percentage with one decimal, so 0.25 becomes 25.0%.
    context_.ProgressData.Progress = 0.25F;
    context_.ProgressData.TotalDownloadFileCount = 4;
    context_.ProgressData.TotalDownloadSize = 4096;
    context_.ProgressData.CurrentDownloadingFileSize = 1024;
    context_.ProgressData.CurrentDownloadFileCount = 1;
    context_.ProgressData.CurrentDownloadSize = 1024;
    context_.ProgressData.CurrentDownloadFileTotalTime = 1.5F;
    context_.DiskInfo.IsGetReady = true;
    context_.DiskInfo.TotalSpace = 100;
    context_.DiskInfo.AvailableSpace = 70;
    context_.DiskInfo.BusySpace = 30;
    using namespace std::chrono;
    // Built as a local time, which lets the printed text be the same in any time zone. The 42
    // milliseconds are padded to three digits, giving 07_08_09.042.
    context_.DiskInfo.time = local_days(2024y / March / 5) + 7h + 8min + 9s + 42ms;
    // Any error other than None used here adds a last line with the enum name and its fixed text,
    // and that line has no newline at its end.
    context_.ErrorType = AppUpdaterErrorType::DownloadFileFailure;
    EXPECT_EQ(context_.ToString(),
              "更新的资源类型 : Vessa资源\n"
              "当前所属状态 : AppUpdateDataResState\n"
              "当前下载进度 : 25.0%\n"
              "当前需要下载的文件数量 : 4\n"
              "当前需要下载的文件大小 : 4096\n"
              "正在下载的文件大小 : 1024\n"
              "当前已下载的文件数量 : 1\n"
              "当前已下载的文件大小 : 1024\n"
              "当前下载的总时长 : 1.5\n"
              "Last fetch disk info time : 2024_03_05-07_08_09.042\n"
              "Disk totalSpace : 100.0\n"
              "Disk availableSpace: 70.0\n"
              "Disk busySpace : 30.0\n"
              "错误类型 ：DownloadFileFailure 描述 : Download file that from remote file server failure!");
}

TEST_F(AppUpdaterContextTest, ResourceTypeLabels) {
    EXPECT_EQ(AppUpdaterContext::GetResType(UpdateResourceType::TableData), "表数据");
    EXPECT_EQ(AppUpdaterContext::GetResType(UpdateResourceType::NormalResource), "Vessa资源");
    EXPECT_EQ(AppUpdaterContext::GetResType(UpdateResourceType::UnKnow), "未知");
}

// Fills the context with values that differ from the defaults first, since a field already at its
// default would pass whether or not Clear touched it. The checks then fall into two groups, what a
// new run must not inherit and what has to survive.
TEST_F(AppUpdaterContextTest, ClearPreparesAnotherRunAndKeepsTheLogAndTargets) {
    auto storage = std::make_shared<CountingStorage>();
    context_.StorageInfoProvider = storage;
    auto requester = std::make_shared<SilentRequester>();
    context_.Requester = requester;
    context_.FetchDeviceStorageInfo();
    context_.AppendInfo("run 1");
    context_.StateName = "AppVersionCheckState";
    // The values are positional, so this line depends on the member order of the struct. The final
    // 2.5 is the total download time, the one progress figure expected to survive below.
    context_.ProgressData = {UpdateResourceType::TableData, 0.5F, 3, 300, 100, 1, 150, 2.5F};
    context_.ErrorType = AppUpdaterErrorType::Unknow;
    context_.IsFirstRun = true;
    context_.GetVersionResponseInfo = GetVersionResponseInfo{};
    context_.ResVersions = {"r"};
    context_.ResVersionNums = {"9"};
    context_.LocalResVersionNums = {"8"};
    context_.LocalResFiles = {"res_data.json"};
    // One null entry is enough to make the list non-empty for the check after the clear.
    context_.ResVersionParsers = {nullptr};
    context_.CurrentResVersionIdx = 0;
    context_.TargetResVersionNum = "12";
    context_.Channel = "kp/x";

    context_.Clear();

    EXPECT_EQ(context_.StateName, "");
    EXPECT_EQ(context_.ProgressData.CurrentUpdateResourceType, UpdateResourceType::UnKnow);
    EXPECT_EQ(context_.ProgressData.Progress, 0.0F);
    EXPECT_EQ(context_.ProgressData.TotalDownloadFileCount, 0U);
    EXPECT_EQ(context_.ProgressData.TotalDownloadSize, 0U);
    EXPECT_EQ(context_.ProgressData.CurrentDownloadingFileSize, 0U);
    EXPECT_EQ(context_.ProgressData.CurrentDownloadFileCount, 0U);
    EXPECT_EQ(context_.ProgressData.CurrentDownloadSize, 0U);
    EXPECT_EQ(context_.ErrorType, AppUpdaterErrorType::None);
    EXPECT_FALSE(context_.IsFirstRun);
    EXPECT_FALSE(context_.GetVersionResponseInfo.has_value());
    EXPECT_TRUE(context_.ResVersions.empty());
    EXPECT_TRUE(context_.LocalResFiles.empty());
    EXPECT_TRUE(context_.ResVersionParsers.empty());
    EXPECT_EQ(context_.CurrentResVersionIdx, -1);
    EXPECT_FALSE(context_.DiskInfo.IsGetReady);
    EXPECT_EQ(context_.DiskInfo.TotalSpace, 0);
    // The fetch above stamped the current time, so finding the epoch again shows that the whole
    // disk record was reset and not just its ready flag.
    EXPECT_EQ(context_.DiskInfo.time, TimeUtility::LocalTime(TimeUtility::EpochTime));
    // Kept across runs:
    EXPECT_NE(context_.InfoStringBuilder.find("run 1"), std::string::npos);
    EXPECT_EQ(context_.ProgressData.CurrentDownloadFileTotalTime, 2.5F);
    // The version numbers stay although the matching name, file and parser lists are emptied, so
    // after a clear these lists no longer have equal lengths.
    EXPECT_EQ(context_.ResVersionNums, std::vector<std::string>{"9"});
    EXPECT_EQ(context_.LocalResVersionNums, std::vector<std::string>{"8"});
    EXPECT_EQ(context_.TargetResVersionNum, "12");
    // Comparing shared pointers compares addresses, so the very same provider and requester must
    // still be attached.
    EXPECT_EQ(context_.StorageInfoProvider, storage);
    EXPECT_EQ(context_.Requester, requester);
    EXPECT_EQ(context_.Channel, "kp/x");
    EXPECT_EQ(context_.Config().cdnUrl, "https://cdn");
}

// The texts are compared exactly, including their spelling and trailing spaces, so a correction in
// the helper has to be made here too. None, Unknow and the values 19 and -1 outside the enum share
// one general text.
TEST(ErrorTypeHelperTest, FixedTextsOfEveryError) {
    const std::pair<AppUpdaterErrorType, const char*> cases[] = {
        {AppUpdaterErrorType::None, "Error ! Unknow appupdater error! "},
        {AppUpdaterErrorType::LoadBuiltinAppInfoFailure, "Load builtin appinfo.x failure!"},
        {AppUpdaterErrorType::ParseBuiltinAppInfoFailure, "Parse builtin appinfo.x failure !"},
        {AppUpdaterErrorType::ParseLocalAppInfoFailure, "Parse local appinfo.x failure !"},
        {AppUpdaterErrorType::DownloadVantorFailure, "Download vantor config failure!"},
        {AppUpdaterErrorType::ParseVantorConfigError, "Parser vantor config error!"},
        {AppUpdaterErrorType::VantorConfigServersIsUnReachable,
         "The servers data from vantor config is not reachable!"},
        {AppUpdaterErrorType::DownloadVantorConfigInvalid, "Download vantor config is invalid!"},
        {AppUpdaterErrorType::RequestGetVersionFailure,
         "Request verison check data from remote http serve failure!"},
        {AppUpdaterErrorType::RequestDataResVersionFailure, "Request table data resource version failure!"},
        {AppUpdaterErrorType::RequestVessaResVersionFailure, "Request vessa resource data version failure!"},
        {AppUpdaterErrorType::RequestAppRevisionNumIsSmallToLocal,
         "The revision that receive is small to local revision ."},
        {AppUpdaterErrorType::RequestAppRevisionNumFailure, "Request app revision number failure!"},
        {AppUpdaterErrorType::RequestResManifestFailure,
         "Request resource manifest that from remote file server failure!"},
        {AppUpdaterErrorType::ParseLocalResManifestFailure, "Parse local resource manifest failure!"},
        {AppUpdaterErrorType::ParseRemoteResManifestFailure, "Parse remote resource manifest failure!"},
        {AppUpdaterErrorType::DownloadFileFailure, "Download file that from remote file server failure!"},
        {AppUpdaterErrorType::DiskIsNotEnoughToDownPatchFiles,
         "The disk available space is not enough to download path files !"},
        {AppUpdaterErrorType::Unknow, "Error ! Unknow appupdater error! "},
        {static_cast<AppUpdaterErrorType>(19), "Error ! Unknow appupdater error! "},
        {static_cast<AppUpdaterErrorType>(-1), "Error ! Unknow appupdater error! "},
    };
    for (const auto& [type, text] : cases) {
        EXPECT_EQ(ErrorTypeHelper::GetErrorString(type), text) << static_cast<int>(type);
    }
    EXPECT_EQ(ErrorTypeHelper::GetErrorName(AppUpdaterErrorType::DiskIsNotEnoughToDownPatchFiles),
              "DiskIsNotEnoughToDownPatchFiles");
    // A value without an enumerator is named by its decimal number, so a log line still identifies
    // the code.
    EXPECT_EQ(ErrorTypeHelper::GetErrorName(static_cast<AppUpdaterErrorType>(42)), "42");
}

}  // namespace
}  // namespace bingo
