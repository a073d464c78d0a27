/*
 * Runs the updater from its start until it rests and checks what the host heard, what the server
 * was asked and what lies in the local folder. The fixture installs old groups and publishes new
 * ones; a test then chooses the version answer, starts the updater and pumps frames. Tests of
 * single flows come first: skipping, updating, parking, restarting and the debug window. After
 * them a table of failures shares one test body, in which a setup alters the scenario and the run
 * must end in the failure state with the expected error type.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AssetsFileSystem.h"
#include "platform/imgui/GuiLayer.h"
#include "tests/updater/UpdaterFlowFixture.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterDebugView.h"
#include "updater/AppUpdaterHints.h"
#include "updater/AppUpdaterManager.h"
#include "updater/AppUpdaterService.h"
#include "updater/AppVersionManager.h"
#include "updater/Version.h"
#include "updater/VersionManifestParser.h"

namespace bingo {
namespace {

using devserver::Fault;
using devserver::UpdaterFile;
using devserver::UpdaterFileServer;
using testing::UpdaterFlowFixture;
using namespace std::chrono_literals;

// From kData1 to kData2 one file changes, one stays the same and one is new, so an update fetches
// two of the three. The bundles below have one changed and one new file, which makes two more.
const std::vector<UpdaterFile> kData1 = {{"A/B.txt", "old b", {}}, {"c.lua", "old c", {}}};
const std::vector<UpdaterFile> kData2 = {
    {"A/B.txt", "new b", {}}, {"c.lua", "old c", {}}, {"d.lua", "new d", {}}};
const std::vector<UpdaterFile> kBundles1 = {{"ui/main.bundle", "bundle v1", {}}};
const std::vector<UpdaterFile> kBundles2 = {{"ui/main.bundle", "bundle v2", {}},
                                            {"ui/extra.bundle", "extra", {}}};

// An installed app 1.2.0 with data d1 and bundles b1; the server has d2 and b2.
class UpdaterFlowTest : public UpdaterFlowFixture {
public:
    // No answer is scripted here, so a test that gets as far as the version request calls Answer
    // itself. Manifests are published for d2 and b2 only; an unchanged group must do without one
    // from the server.
    UpdaterFlowTest() {
        ShipBuiltin("1.2.0", "d1", "b1", kData1, kBundles1);
        Files().PublishGroup("res_data.json", "d2", kData2);
        Files().PublishGroup("res_android.json", "b2", kBundles2);
    }

    std::size_t FileRequests(const UpdaterFile& file) {
        // Counts requests to the CDN alone; attempts at object storage do not show up here.
        return Server().Requests().Count(UpdaterFileServer::FilePath(UpdaterFileServer::kCdn, file));
    }
    // Parsed anew from the file on disk, so it shows what a later run would find and not what the
    // updater holds in memory.
    AppInfoManifest LocalRecord() { return AppVersionManager::ParseAppInfo(ReadLocal("app_info.x")); }
};

TEST_F(UpdaterFlowTest, SkippedUpdaterCompletesOnTheFirstStepWithoutAnyRequest) {
    StartUpdater(/*skip=*/true);
    // No answer was scripted, and a single step has to be enough: the skip setting ends the run
    // before the document or the version is asked for.
    Step();
    EXPECT_EQ(Outcome(), AppUpdaterState::Done);
    EXPECT_EQ(host_.completed, 1);
    EXPECT_EQ(Server().Requests().Count(), 0U);
    EXPECT_EQ(requester_->requests, 0);
}

TEST_F(UpdaterFlowTest, UnchangedGroupsCompleteWithTheRevisionAsPatchAndTheBuiltinFilesCopied) {
    Answer("d1", "b1", "0007");
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::Done);
    EXPECT_EQ(host_.completed, 1);
    EXPECT_EQ(requester_->lastAppVersion, "1.2.0");
    // The host gets the parsed version: major and minor come from the installed 1.2.0, and the
    // revision "0007" reads as 7.
    EXPECT_EQ(host_.targetVersions, std::vector<std::string>{"1.2.7"});
    EXPECT_EQ(LocalRecord().version, "1.2.0007");  // the raw text, which reads as 7
    // Nothing was downloaded, yet the built-in manifests must have been copied to the local
    // folder, where the next run can compare against them.
    EXPECT_EQ(ReadLocal("res_data.json"), UpdaterFileServer::Manifest(kData1));
    EXPECT_EQ(ReadLocal("res_android.json"), UpdaterFileServer::Manifest(kBundles1));
    EXPECT_TRUE(AppUpdaterContext::Current().IsFirstRun);
    // The answer names the installed versions d1 and b1, so the remote manifest is not needed and
    // must not be requested.
    EXPECT_EQ(Server().Requests().Count(Files().ManifestPath("cdn", "res_data.json", "d1")), 0U);
}

TEST_F(UpdaterFlowTest, BothGroupsUpdateBundlesFirstAndOnlyChangedFilesAreFetched) {
    Answer("d2", "b2", "3");
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    ASSERT_EQ(Outcome(), AppUpdaterState::Done) << AppUpdaterContext::Current().InfoStringBuilder;

    EXPECT_EQ(ReadLocal("ui/main.bundle"), "bundle v2");
    EXPECT_EQ(ReadLocal("ui/extra.bundle"), "extra");
    EXPECT_EQ(ReadLocal("lua/gen/A/B.txt"), "new b");
    EXPECT_EQ(ReadLocal("lua/gen/d.lua"), "new d");
    EXPECT_FALSE(LocalExists("lua/gen/c.lua"));  // unchanged: never fetched
    // Index 1 is c.lua, whose content is the same in both versions, and index 0 is the changed
    // A/B.txt, fetched exactly once.
    EXPECT_EQ(FileRequests(kData2[1]), 0U);
    EXPECT_EQ(FileRequests(kData2[0]), 1U);

    const AppInfoManifest record = LocalRecord();
    EXPECT_EQ(record.version, "1.2.3");
    EXPECT_EQ(record.dataResVersion, "d2");
    EXPECT_EQ(record.vessaDataResVersion, "b2");
    // The stored manifest is the complete new one. It lists c.lua too, although that file was not
    // downloaded in this run.
    EXPECT_EQ(ReadLocal("res_data.json"), UpdaterFileServer::Manifest(kData2));

    // The bundle manifest was asked for before the table data's.
    std::vector<std::string> manifests;
    for (const auto& request : Server().Requests().All()) {
        if (request.path.find("/version_list/") != std::string::npos) manifests.push_back(request.path);
    }
    // The log keeps the order of arrival, and two entries mean that each manifest was fetched
    // once, with no repeat.
    ASSERT_EQ(manifests.size(), 2U);
    EXPECT_EQ(manifests[0], Files().ManifestPath("cdn", "res_android.json", "b2"));
    const auto& progress = AppUpdaterContext::Current().ProgressData;
    EXPECT_EQ(progress.Progress, 1.0F);
    // Two bundles and two table files; the unchanged c.lua is not counted.
    EXPECT_EQ(progress.CurrentDownloadFileCount, 4U);
    EXPECT_EQ(host_.completed, 1);
}

TEST_F(UpdaterFlowTest, GroupWithNothingToDownloadCompletesAtOnceAndRecordsItsVersion) {
    // The version differs, so the manifest has to be fetched, but comparing it with the installed
    // one yields an empty download list.
    Files().PublishGroup("res_data.json", "d3", kData1);  // same hashes as installed
    Answer("d3", "b1", "0");
    StartUpdater();
    // The limit is 600 frames where the default is 3000, so a run that idles on an empty list
    // fails here.
    ASSERT_TRUE(RunUntilRested(600));
    EXPECT_EQ(Outcome(), AppUpdaterState::Done);
    EXPECT_EQ(LocalRecord().dataResVersion, "d3");
    // With no file to count, progress still has to end at 1.
    EXPECT_EQ(AppUpdaterContext::Current().ProgressData.Progress, 1.0F);
}

TEST_F(UpdaterFlowTest, EmptyFilesDownloadAndProgressIsNeverNaN) {
    // The only file has zero bytes, so the download total is 0 as well. A plain division of bytes
    // done by bytes in total would be 0/0, which is NaN for floats.
    Files().PublishGroup("res_data.json", "d4", {{"empty.lua", "", {}}});
    Answer("d4", "b1", "0");
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    ASSERT_EQ(Outcome(), AppUpdaterState::Done) << AppUpdaterContext::Current().InfoStringBuilder;
    // ReadLocal returns an empty string for a missing file too, so only an existence check proves
    // that the empty file was written.
    EXPECT_TRUE(LocalExists("lua/gen/empty.lua"));
    EXPECT_FALSE(std::isnan(AppUpdaterContext::Current().ProgressData.Progress));
    EXPECT_EQ(AppUpdaterContext::Current().ProgressData.Progress, 1.0F);
}

TEST_F(UpdaterFlowTest, LowerCaseHintWritesTableDataUnderLowerCaseNames) {
    // Given before the start, so that it already holds when the files are written: A/B.txt has to
    // end up as a/b.txt, folder included.
    AppUpdaterManager::AppUpdaterHint(AppUpdaterHintName::LOWER_LUA_NAME, AppUpdaterBool::TRUE);
    Answer("d2", "b1", "0");
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    ASSERT_EQ(Outcome(), AppUpdaterState::Done);
    EXPECT_EQ(ReadLocal("lua/gen/a/b.txt"), "new b");
}

TEST_F(UpdaterFlowTest, MaintenanceIsReportedBeforeARequiredAppUpdate) {
    Answer("d2", "b2", "3");
    // Both flags are set together, after Answer, which replaces the whole reply. Maintenance must
    // win, and the force-update callback must stay silent.
    requester_->answer->maintenance = true;
    requester_->answer->forceUpdate = true;
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::Maintenance);
    EXPECT_EQ(host_.maintenance, 1);
    EXPECT_EQ(host_.forceUpdate, 0);
    // If the machine entered or handled its state again, these frames would raise the count to 2.
    StepFrames(20);
    EXPECT_EQ(host_.maintenance, 1);  // parked
}

TEST_F(UpdaterFlowTest, RequiredAppUpdateParksTheMachine) {
    Answer("d2", "b2", "3");
    requester_->answer->forceUpdate = true;
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::ForceUpdate);
    EXPECT_EQ(host_.forceUpdate, 1);
    // A required update is a resting state of its own and does not go through the error callback.
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(UpdaterFlowTest, NoServerForThisAppVersionReadsAsARequiredAppUpdate) {
    // Replaces the default document, which has 1.0.0 here and suits the installed 1.2.0. With
    // 2.0.0 no server is left for this app version.
    Files().PublishDocument(kChannelPath, "", UpdaterFileServer::Document(kDocumentId, "2.0.0"));
    Answer("d2", "b2", "3");
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::ForceUpdate);
    // The outcome is a required update, yet the error type is still set and names the reason.
    EXPECT_EQ(Error(), AppUpdaterErrorType::VantorConfigServersIsUnReachable);
    // The search for a server comes before the version request, so the host's requester is not
    // asked at all.
    EXPECT_EQ(requester_->requests, 0);
}

TEST_F(UpdaterFlowTest, AnotherDocumentIdIsFetchedByIdAndChecked) {
    const std::string other = UpdaterFileServer::Document("doc-2", "1.0.0");
    Files().PublishDocument(kChannelPath, "doc-2", other);
    Answer("d1", "b1", "0");
    // The default document is doc-1. An answer that names another id makes the updater fetch that
    // document and use it in place of the first.
    requester_->answer->vantorId = "doc-2";
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::Done);
    EXPECT_EQ(AppVersionManager::VTConfig()->MetaData.vantorId, "doc-2");
}

TEST_F(UpdaterFlowTest, AFailedFileKeepsTheFilesBeforeItListedAndRecordsNoVersion) {
    // A/B.txt is correct and arrives first. The manifest gives d.lua 99 bytes while its content
    // has 5, so the run fails on the second file.
    Files().PublishGroup("res_data.json", "d5",
                         {kData2[0], {"d.lua", "new d", 99}});  // d.lua lies about its size
    Answer("d5", "b1", "0");
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::Error);
    EXPECT_EQ(Error(), AppUpdaterErrorType::DownloadFileFailure);
    EXPECT_FALSE(LocalExists("lua/gen/d.lua"));
    const VersionManifest local = VersionManifestParser::Parse(ReadLocal("res_data.json"), "");
    std::vector<std::string> listed;
    for (const auto& entry : local.Datas()) listed.push_back(entry->RN);
    // The local manifest has the new entry for A/B.txt, which was downloaded, and still the old
    // one for c.lua. The failed d.lua is not listed, so a later run sees that it is needed.
    EXPECT_EQ(listed, (std::vector<std::string>{UpdaterFileServer::RemoteName(kData2[0]),
                                                UpdaterFileServer::RemoteName(kData1[1])}));
    // The group did not complete, so its old version stays recorded and the next run compares it
    // again.
    EXPECT_EQ(LocalRecord().dataResVersion, "d1");
}

TEST_F(UpdaterFlowTest, LosingFocusDuringADownloadSavesTheLocalManifest) {
    // d.lua is the second download. Slowing it leaves the run in the middle of the group, with
    // A/B.txt done and time to send the focus events.
    Files().SlowFile(kData2[2], 300ms);
    Answer("d2", "b1", "0");
    StartUpdater();
    ASSERT_TRUE(
        PumpUntil([] { return AppUpdaterContext::Current().ProgressData.CurrentDownloadFileCount >= 1; }));
    // The finished file is so far known only in memory; the manifest on disk is still the
    // installed one.
    EXPECT_EQ(ReadLocal("res_data.json"), UpdaterFileServer::Manifest(kData1));
    // Gaining focus must not write anything; only losing it saves.
    Engine().SendFocus(true);
    EXPECT_EQ(ReadLocal("res_data.json"), UpdaterFileServer::Manifest(kData1));
    Engine().SendFocus(false);
    const VersionManifest saved = VersionManifestParser::Parse(ReadLocal("res_data.json"), "");
    EXPECT_EQ(saved.Datas().front()->RN, UpdaterFileServer::RemoteName(kData2[0]));
}

TEST_F(UpdaterFlowTest, DebugWindowShowsTheUpdaterAndItsButtonStartsAgainMidDownload) {
    Files().SlowFile(kData2[0], 400ms);
    Answer("d2", "b1", "0");
    StartUpdater();
    auto& gui = Engine().Service<engine::gui::GuiLayer>();
    // Waits until the server has seen the request, so that the button interrupts a download under
    // way.
    ASSERT_TRUE(PumpUntil([&] { return FileRequests(kData2[0]) >= 1; }));
    const auto* window = gui.FindWindow(AppUpdaterDebugView::kTitle);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->HasLabel("组件版本: 0.0.1-PreAlpha-headless-1.0"));
    EXPECT_TRUE(window->HasLabel("一般信息"));
    EXPECT_TRUE(window->HasLabel("运行时信息 : "));
    // The log is drawn as part of a label, so the text is searched for inside each label and not
    // compared whole.
    EXPECT_TRUE(std::any_of(window->labels.begin(), window->labels.end(), [](const std::string& label) {
        return label.find("AppUpdater start working!") != std::string::npos;
    }));

    ASSERT_TRUE(gui.PressButton(AppUpdaterDebugView::kTitle, "启动热更"));
    // A press is queued and taken up when the window is drawn in a later frame; until then it is
    // pending.
    ASSERT_TRUE(PumpUntil([&] { return !gui.PressPending(); }));
    // Only the first run was meant to be slow; the second fetches the same file without the delay.
    Server().Faults().Clear();
    ASSERT_TRUE(RunUntilRested());
    StepFrames(40);  // the first run's slow answer is long due by now
    EXPECT_EQ(Outcome(), AppUpdaterState::Done) << AppUpdaterContext::Current().InfoStringBuilder;
    // Two runs started but one completion is reported: the abandoned run must not report its own.
    // The version request was made by both, hence 2 below.
    EXPECT_EQ(host_.completed, 1);
    EXPECT_EQ(requester_->requests, 2);
    EXPECT_EQ(ReadLocal("lua/gen/A/B.txt"), "new b");
    EXPECT_NE(AppUpdaterContext::Current().InfoStringBuilder.find("Start app update operation again !"),
              std::string::npos);
}

TEST_F(UpdaterFlowTest, AVersionAnswerOfAnEarlierRunIsDropped) {
    Answer("d1", "b1", "0");
    // Held answers stay in the requester, so the test decides when each run gets its own.
    requester_->holdAnswers = true;
    StartUpdater();
    ASSERT_TRUE(PumpUntil([&] { return requester_->requests == 1; }));
    AppUpdaterManager::AppUpdaterStartUpdateAgain();
    ASSERT_TRUE(PumpUntil([&] { return requester_->requests == 2; }));
    // Requests are stored in the order they were made: index 0 belongs to the first run and index
    // 1 to the restarted one.
    auto stale = std::move(requester_->pending[0]);
    auto current = std::move(requester_->pending[1]);
    // Removes the moved-from entries, which must not be called.
    requester_->pending.clear();

    // The answer itself is valid and equal to the one used below. It has to be ignored because of
    // the run it belongs to, so the machine stays in the state that waits for an answer.
    stale(requester_->answer);
    StepFrames(30);
    EXPECT_EQ(Outcome(), AppUpdaterState::Runing);
    EXPECT_EQ(AppUpdaterContext::Current().StateName, "AppUpdateGetVantorConfigState");
    current(requester_->answer);
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::Done);
    EXPECT_EQ(host_.completed, 1);
}

TEST_F(UpdaterFlowTest, HiddenDebugWindowIsNotDrawn) {
    Answer("d1", "b1", "0");
    StartUpdater();
    StepFrames(2);
    auto& gui = Engine().Service<engine::gui::GuiLayer>();
    ASSERT_NE(gui.FindWindow(AppUpdaterDebugView::kTitle), nullptr);
    AppUpdaterManager::Service()->GetGameObject().GetComponent<AppUpdaterDebugView>()->Show = false;
    // The window list reflects recent frames, so the change of `Show` takes effect only after
    // drawing again.
    StepFrames(2);
    EXPECT_EQ(gui.FindWindow(AppUpdaterDebugView::kTitle), nullptr);
}

// Each failure of a run, from a setup on top of the two-group scenario (data d2 needed).
struct FailureCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    // Runs after Answer and before StartUpdater, so it can change the scripted reply, the
    // published files and the built-in data alike.
    std::function<void(UpdaterFlowFixture&)> setup;
    AppUpdaterErrorType expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class UpdaterFailureTest : public UpdaterFlowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UpdaterFailureTest, EndsInTheFailureStateWithItsErrorType) {
    // The bundle version is the installed b1, so only the table data group has work to do and the
    // failures of manifests and files arise there.
    Answer("d2", "b1", "3");
    GetParam().setup(*this);
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::Error) << AppUpdaterContext::Current().InfoStringBuilder;
    EXPECT_EQ(Error(), GetParam().expected);
    // The host must hear of the failure exactly once, however many sources or attempts failed
    // before it.
    ASSERT_EQ(host_.errors.size(), 1U);
    EXPECT_EQ(host_.errors[0].first, GetParam().expected);
    EXPECT_EQ(AppUpdaterContext::Current().StateName, "AppUpdateFailureState");
    // Whatever failed, what is stored stays readable.
    if (LocalExists("app_info.x")) {
        // A run that fails early may not have stored a record yet, so there is something to check
        // only if the file exists. The Version constructor throws on text it cannot read.
        EXPECT_NO_THROW(Version(LocalRecord().version));
    }
}

void NoDocument(UpdaterFlowFixture& t) {
    // One working source would be enough to get the document, so all four have to fail, and on
    // every attempt.
    for (const char* source : {"cdn", "cdn2", "oss", "server"}) {
        t.Server().Faults().Always(std::string("/") + source + "/release/vantor/kp/kp-online-vantor.json",
                                   Fault::Status(500));
    }
}

const FailureCase kFailures[] = {
    {"DocumentNowhere", NoDocument, AppUpdaterErrorType::DownloadVantorFailure},
    {"DocumentUnreadable",
     [](UpdaterFlowFixture& t) {
         // Well-formed JSON without the content of a document, so the download succeeds and the
         // error comes from parsing.
         t.Files().PublishDocument(UpdaterFlowFixture::kChannelPath, "", "{\"x\": 1}");
     },
     AppUpdaterErrorType::ParseVantorConfigError},
    {"DocumentByIdWithAnotherId",
     [](UpdaterFlowFixture& t) {
         // Published under the id doc-2, but the content says doc-3. It can be fetched and parsed;
         // the comparison of ids is what rejects it.
         t.Files().PublishDocument(UpdaterFlowFixture::kChannelPath, "doc-2",
                                   UpdaterFileServer::Document("doc-3", "1.0.0"));
         t.requester_->answer->vantorId = "doc-2";
     },
     AppUpdaterErrorType::DownloadVantorConfigInvalid},
    {"NoBuiltinAppInfo", [](UpdaterFlowFixture& t) { t.WriteStreamingAsset("app_info.x", ""); },
     AppUpdaterErrorType::LoadBuiltinAppInfoFailure},
    {"NoBuiltinBundleManifest", [](UpdaterFlowFixture& t) { t.WriteStreamingAsset("res_android.json", ""); },
     AppUpdaterErrorType::ParseLocalResManifestFailure},
    {"NoVersionAnswer", [](UpdaterFlowFixture& t) { t.requester_->answer.reset(); },
     AppUpdaterErrorType::RequestGetVersionFailure},
    {"NoRequester", [](UpdaterFlowFixture& t) { t.requester_ = nullptr; },
     AppUpdaterErrorType::RequestGetVersionFailure},
    {"NoDataVersion", [](UpdaterFlowFixture& t) { t.requester_->answer->update_detail.DataVersion.clear(); },
     AppUpdaterErrorType::RequestDataResVersionFailure},
    {"RevisionOfFiveDigits",
     [](UpdaterFlowFixture& t) { t.requester_->answer->update_detail.ResVersionNum = "12345"; },
     AppUpdaterErrorType::RequestAppRevisionNumFailure},
    {"RevisionWithSign",
     [](UpdaterFlowFixture& t) { t.requester_->answer->update_detail.ResVersionNum = "+3"; },
     AppUpdaterErrorType::RequestAppRevisionNumFailure},
    {"RevisionWithSpace",
     [](UpdaterFlowFixture& t) { t.requester_->answer->update_detail.ResVersionNum = "3 "; },
     AppUpdaterErrorType::RequestAppRevisionNumFailure},
    {"RevisionBelowInstalled",
     [](UpdaterFlowFixture& t) {
         // The installed app is at revision 4 and the answer says 3. 1.2.3 is below 1.2.4, and the
         // updater must not go back.
         t.ShipBuiltin("1.2.4", "d1", "b1", kData1, kBundles1);
         t.requester_->answer->update_detail.ResVersionNum = "3";
     },
     AppUpdaterErrorType::RequestAppRevisionNumIsSmallToLocal},
    {"ManifestNowhere", [](UpdaterFlowFixture& t) { t.requester_->answer->update_detail.DataVersion = "d9"; },
     AppUpdaterErrorType::RequestResManifestFailure},
    {"ManifestEntryLeavingTheRoot",
     [](UpdaterFlowFixture& t) {
         // The path climbs out of the folder for downloaded files. The manifest is refused while
         // it is parsed, so the error is a parse failure and not a download failure.
         t.Files().PublishGroup("res_data.json", "d2", {{"../../escape.lua", "x", {}}});
     },
     AppUpdaterErrorType::ParseRemoteResManifestFailure},
    {"ManifestEntryOverwritingARecord",
     [](UpdaterFlowFixture& t) {
         // The entry bears the name of the updater's own record, which a downloaded file must not
         // replace.
         t.Files().PublishGroup("res_data.json", "d2", {{"app_info.x", "{}", {}}});
     },
     AppUpdaterErrorType::ParseRemoteResManifestFailure},
    {"FileMissing", [](UpdaterFlowFixture& t) { t.Files().RemoveFile(kData2[0]); },
     AppUpdaterErrorType::DownloadFileFailure},
    {"FileStatus500", [](UpdaterFlowFixture& t) { t.Files().FailFile(kData2[0]); },
     AppUpdaterErrorType::DownloadFileFailure},
    {"FileTruncated", [](UpdaterFlowFixture& t) { t.Files().TruncateFile(kData2[0], 2); },
     AppUpdaterErrorType::DownloadFileFailure},
    {"FileOfAnotherSize",
     [](UpdaterFlowFixture& t) {
         // The content "new b" has 5 bytes and the manifest says 4, so a complete download is
         // still refused.
         t.Files().PublishGroup("res_data.json", "d2", {{"A/B.txt", "new b", 4}});
     },
     AppUpdaterErrorType::DownloadFileFailure},
    {"FileOfAnotherDigest",
     [](UpdaterFlowFixture& t) {
         // Same length as the published file, other bytes.
         for (const auto source : {UpdaterFileServer::kCdn, UpdaterFileServer::kOss}) {
             // "evil!" has 5 bytes like "new b", so the size check passes and only the digest can
             // tell them apart. Both sources are overwritten, since a good copy on either would
             // rescue the download. FilePath begins with a slash, and appending an absolute path
             // would discard ContentRoot, hence substr(1).
             std::ofstream(
                 t.Server().ContentRoot() / UpdaterFileServer::FilePath(source, kData2[0]).substr(1),
                 std::ios::binary | std::ios::trunc)
                 << "evil!";
         }
     },
     AppUpdaterErrorType::DownloadFileFailure},
    {"FileNotWritable",
     [](UpdaterFlowFixture&) {
         // A folder now stands where the file should go, and its subfolder keeps it from being
         // empty, so it cannot simply be replaced by a file.
         std::filesystem::create_directories(AssetsFileSystem::RootFolder() + "/lua/gen/A/B.txt/taken");
     },
     AppUpdaterErrorType::DownloadFileFailure},
    {"DiskFull", [](UpdaterFlowFixture& t) { t.storage_->busy = 91; },
     AppUpdaterErrorType::DiskIsNotEnoughToDownPatchFiles},
};

INSTANTIATE_TEST_SUITE_P(Failures, UpdaterFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // Names the tests after their cases; by default GoogleTest would
                             // number them.
                             return std::string(info.param.name);
                         });

TEST_F(UpdaterFlowTest, DiskWithExactlyTheMarginLeftPasses) {
    // Of 100 in total this leaves 10, which is just enough. The DiskFull case above sets 91,
    // leaves 9 and fails.
    storage_->busy = 90;
    Answer("d2", "b1", "0");
    StartUpdater();
    ASSERT_TRUE(RunUntilRested());
    EXPECT_EQ(Outcome(), AppUpdaterState::Done);
}

}  // namespace
}  // namespace bingo
