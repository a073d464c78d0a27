/*
 * Runs the deferred download manager against a local server and checks how sets of files are
 * fetched, reported and recorded. The fixture writes the settings, a target list, one manifest per
 * set and the remote files; a test then calls Init, RecordCallbacks and RunSync in that order,
 * since the callback setters throw before Init. Callbacks become text lines in events_, so one
 * comparison covers both their order and their number. The manager's state is static, so Reset
 * clears it on both sides of each test.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArgumentNullError.h"
#include "core/AssetsFileSystem.h"
#include "core/CoroutineMgr.h"
#include "core/io/FileNotFoundError.h"
#include "core/utilities/CryptoUtility.h"
#include "platform/packages/NullReferenceError.h"
#include "tests/support/Bytes.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/TempDir.h"
#include "updater/FilesDeferredDownloadManager.h"

namespace bingo {
namespace {

using Manager = FilesDeferredDownloadManager;
using Service = FilesDeferredDownloadService;
using devserver::Fault;
using tessaro::core::utilities::CryptoUtility;
using tessaro::core::utilities::HashType;

// T1, L1, M1 and E1 are plain labels, not digests of any content. They come back in the set
// callbacks and in the local record, where a test can recognise them.
constexpr const char* kTargetList =
    R"({"md5":"T1","files":[{"fileName":"levels.json","md5":"L1"},)"
    R"({"fileName":"music.json","md5":"M1"},{"fileName":"empty.json","md5":"E1"}]})";

// The server stores a file as name#size#digest, so levels/a.bin with 1500 bytes lies under
// "levels/a.bin#1500#" followed by its MD5. The manifest maps the plain name to this remote name.
struct RemoteFile {
    std::string name;
    std::string content;
    std::string Md5() const { return CryptoUtility::GetHash(testing::Bytes(content), HashType::MD5); }
    std::string RemoteName() const { return name + "#" + std::to_string(content.size()) + "#" + Md5(); }
};

class FilesDeferredDownloadTest : public testing::DevServerFixture {
protected:
    FilesDeferredDownloadTest() {
        // Three sources are configured, but file contents are written for /oss alone, so removing
        // the copy there is enough to make a file fail everywhere.
        const std::string config = R"({"cdnUrl":")" + Url("/cdn") + R"(","ossUrl":")" + Url("/oss") +
                                   R"(","cdnUrl2":")" + Url("/cdn2") + R"(","remoteRoot":"unused"})";
        std::ofstream(builtin_.Path() / "deferreddownload.json") << config;
        UseBuiltinData(builtin_.Path());
        Reset();
        sets_["levels.json"] = {{"levels/a.bin", std::string(1500, 'a')},
                                {"levels/b.bin", std::string(700, 'b')}};
        sets_["music.json"] = {{"music/theme.ogg", std::string(900, 'm')}};
        WriteStreamingAsset("res_deferred_android.json", kTargetList);
        for (const auto& [set, files] : sets_) {
            std::string manifest = "{";
            for (const RemoteFile& file : files) {
                // The text starts as "{", so a length above 1 means that an entry is already there
                // and a comma is due.
                if (manifest.size() > 1) manifest += ",";
                manifest += "\"" + file.name + "\":\"" + file.RemoteName() + "\"";
                WriteContent("oss/" + file.RemoteName(), file.content);
            }
            WriteStreamingAsset(set, manifest + "}");
        }
        WriteStreamingAsset("empty.json", "{}");
    }
    ~FilesDeferredDownloadTest() override {
        // gtest has already called TearDown by the time the fixture is destroyed, so it must stand
        // a second call.
        TearDown();  // the engine and the service go before the statics are reset
        Reset();
    }
    static void Reset() {
        Manager::ResetForTesting();
        CoroutineMgr::ResetForTesting();
        AssetsFileSystem::ResetForTesting();
    }

    // Inits the manager and runs frames until it answered.
    std::vector<bool> Init() {
        // The answers are kept in a list so that no answer and a second answer both differ from
        // the expected single entry. The extra frames give a second one time to arrive.
        std::vector<bool> answers;
        Manager::Init([&answers](bool ok) { answers.push_back(ok); });
        PumpUntil([&] { return !answers.empty(); });
        StepFrames(5);
        return answers;
    }
    // Records every callback of a sync as one line.
    void RecordCallbacks() {
        Manager::SetOnFileDownloadCallBack(
            [this](bool ok, const std::string& name, std::int64_t size, const std::string&) {
                // Gives lines such as "file ok levels/a.bin 1500". The last argument is left out
                // of the line.
                events_.push_back("file " + std::string(ok ? "ok " : "failed ") + name + " " +
                                  std::to_string(size));
            });
        Manager::SetOnFileSetDownloadCallBack(
            [this](bool ok, const std::string& set, const std::string& md5) {
                events_.push_back("set " + std::string(ok ? "ok " : "failed ") + set + " " + md5);
            });
        Manager::SetDownloadCompletedCallBack([this] { events_.push_back("completed"); });
        Manager::SetDownloadErrorCallBack([this](DeferredDownloadErrorType type) {
            events_.push_back("error " + std::to_string(static_cast<int>(type)));
        });
    }
    // True means that SyncFiles accepted the names, not that the sync succeeded; the outcome is in
    // events_. Callers clear events_ before a further sync, because an old "completed" or "error"
    // at the end would stop the wait at once. A failed file or set does not end the wait, since
    // the error line comes after it.
    bool RunSync(const std::vector<std::string>& sets) {
        if (!Manager::SyncFiles(sets)) return false;
        PumpUntil(
            [&] {
                return !events_.empty() &&
                       (events_.back() == "completed" || events_.back().starts_with("error"));
            },
            3000, 0.25);
        StepFrames(10);
        return true;
    }
    std::string LocalPath(const std::string& name) {
        // value() throws when no write path is given, so a refused name fails the test here and
        // not later with an empty path.
        return AssetsFileSystem::GetWritePath(name, false, std::nullopt).value();
    }
    std::string LocalRecord() {
        return testing::Text(
            testing::ReadFileBytes(LocalPath(std::string(Service::LocalDownloadManifestName))));
    }
    // Counts the root objects that carry the service's name. Tests use it to see that repeated
    // Init calls leave no second service behind.
    std::size_t ServiceObjects() {
        std::size_t count = 0;
        for (const auto* object : Engine().RootObjects())
            count += object->Name() == "FilesDeferredDownloader";
        return count;
    }

    testing::TempDir builtin_;
    std::map<std::string, std::vector<RemoteFile>> sets_;
    std::vector<std::string> events_;
};

TEST_F(FilesDeferredDownloadTest, ASyncFetchesEachSetFileByFileAndRecordsIt) {
    ASSERT_EQ(Init(), std::vector<bool>{true});
    EXPECT_TRUE(Manager::Initialized());
    // Init writes the local record straight away, with the target list's digest and no finished
    // sets.
    EXPECT_EQ(LocalRecord(), R"({"md5":"T1","files":[]})");
    RecordCallbacks();
    EXPECT_FALSE(Manager::IsFileSetPrepared("levels.json"));

    ASSERT_TRUE(RunSync({"levels.json", "music.json"}));
    // Files are reported in manifest order, each set after its own files, and the sets in the
    // order asked for. "completed" comes once, at the very end.
    EXPECT_EQ(events_, (std::vector<std::string>{"file ok levels/a.bin 1500", "file ok levels/b.bin 700",
                                                 "set ok levels.json L1", "file ok music/theme.ogg 900",
                                                 "set ok music.json M1", "completed"}));
    for (const auto& [set, files] : sets_) {
        for (const RemoteFile& file : files)
            EXPECT_EQ(testing::Text(testing::ReadFileBytes(LocalPath(file.name))), file.content) << file.name;
    }
    EXPECT_EQ(
        LocalRecord(),
        R"({"md5":"T1","files":[{"fileName":"levels.json","md5":"L1"},{"fileName":"music.json","md5":"M1"}]})");
    EXPECT_TRUE(Manager::IsFileSetPrepared("levels.json"));
    const ProgressData& progress = Manager::GetProgressData();
    // Progress covers the current set, not the whole sync: it ends with the 1 file and 900 bytes
    // of music.json, not with 3 files and 3100 bytes.
    EXPECT_EQ(progress.FileSetName, "music.json");
    EXPECT_EQ(progress.CurrentDownloadedFileCount, 1);
    EXPECT_EQ(progress.TotalDownloadSize, 900u);
    EXPECT_FLOAT_EQ(progress.Progress(), 1.0f);

    // Prepared sets start nothing and say nothing.
    events_.clear();
    Server().Requests().Clear();
    // No event comes here, so RunSync waits until its limit runs out and still returns true. A
    // prepared set counts as accepted.
    EXPECT_TRUE(RunSync({"levels.json"}));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Server().Requests().Count(), 0u);
}

TEST_F(FilesDeferredDownloadTest, TheFacadeRefusesUseBeforeInitAndBadNames) {
    try {
        Manager::IsFileSetPrepared("levels.json");
        FAIL() << "no error before Init";
    } catch (const pkg::NullReferenceError& error) {
        EXPECT_STREQ(
            error.what(),
            "Your want to use \"FilesDeferredDownloadManager\" that not initialized ! Call method :  "
            "\"IsFileSetPrepared\" .");
    }
    // The check for Init comes before any use of the arguments, so even a null callback gets the
    // same error.
    EXPECT_THROW(Manager::SyncFiles({"levels.json"}), pkg::NullReferenceError);
    EXPECT_THROW(Manager::SetDownloadErrorCallBack(nullptr), pkg::NullReferenceError);

    ASSERT_EQ(Init(), std::vector<bool>{true});
    // After Init an empty name and an unknown name raise different errors, while
    // IsFileSetNameValid answers false for a blank or unknown name without throwing.
    EXPECT_THROW(Manager::IsFileSetPrepared(""), ArgumentNullError);
    try {
        Manager::IsFileSetPrepared("nope.json");
        FAIL() << "no error for an unknown set";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Invalid file set , file name is \"nope.json\" .");
    }
    EXPECT_FALSE(Manager::IsFileSetNameValid(" \t"));
    EXPECT_FALSE(Manager::IsFileSetNameValid("nope.json"));
    EXPECT_TRUE(Manager::IsFileSetNameValid("music.json"));

    RecordCallbacks();
    Server().Requests().Clear();
    EXPECT_FALSE(Manager::SyncFiles({}));
    EXPECT_FALSE(Manager::SyncFiles({"levels.json", "nope.json"}));  // one bad name: nothing queued
    StepFrames(20);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(Server().Requests().Count(), 0u);

    // Also shows that the two refused calls left no sync marked as running.
    EXPECT_TRUE(Manager::SyncFiles({"music.json"}));
    EXPECT_FALSE(Manager::SyncFiles({"levels.json"}));  // a sync runs
}

TEST_F(FilesDeferredDownloadTest, FilesAlreadyInPlaceCompleteOneAFrameWithoutTheNetwork) {
    for (const RemoteFile& file : sets_["levels.json"]) {
        std::filesystem::create_directories(std::filesystem::path(LocalPath(file.name)).parent_path());
        testing::WriteFileBytes(LocalPath(file.name), testing::Bytes(file.content));
    }
    // The files are in place but the new local record lists no set, so the sync does run. It
    // accepts the files by what is on disk and then marks the set as prepared.
    ASSERT_EQ(Init(), std::vector<bool>{true});
    RecordCallbacks();
    Server().Requests().Clear();
    ASSERT_TRUE(RunSync({"levels.json"}));
    EXPECT_EQ(events_.back(), "completed");
    EXPECT_EQ(Server().Requests().Count(), 0u);
    EXPECT_TRUE(Manager::IsFileSetPrepared("levels.json"));
}

TEST_F(FilesDeferredDownloadTest, ALocalRecordOfAnotherTargetListOrUnreadableStartsAgainEmpty) {
    // Four ways to be unusable: the digest of another target list, broken JSON, bytes that are not
    // JSON text, and a "files" value that is a string where an array belongs.
    const std::vector<std::string> records{
        R"({"md5":"OLD","files":[{"fileName":"levels.json","md5":"L1"}]})",
        "{not json",
        "\xff\xfe{}",
        R"({"md5":"T1","files":"levels.json"})",
    };
    for (const std::string& record : records) {
        SCOPED_TRACE(record);
        // An initialised manager ignores Init, so each record needs a fresh manager and engine
        // before it is read.
        Reset();
        RestartEngine();
        const auto path = LocalPath(std::string(Service::LocalDownloadManifestName));
        testing::WriteFileBytes(path, testing::Bytes(record));
        ASSERT_EQ(Init(), std::vector<bool>{true});
        EXPECT_FALSE(Manager::IsFileSetPrepared("levels.json"));
        // The unusable record is replaced on disk too, not just ignored in memory.
        EXPECT_EQ(LocalRecord(), R"({"md5":"T1","files":[]})");
    }
    // A record of this target list is kept; digests compare without regard to case.
    Reset();
    RestartEngine();
    testing::WriteFileBytes(
        LocalPath(std::string(Service::LocalDownloadManifestName)),
        testing::Bytes(R"({"md5":"t1","files":[{"fileName":"levels.json","md5":"l1"}]})"));
    ASSERT_EQ(Init(), std::vector<bool>{true});
    EXPECT_TRUE(Manager::IsFileSetPrepared("levels.json"));
}

TEST_F(FilesDeferredDownloadTest, AMissingOrUnreadableSetManifestStopsTheSyncAndAnEmptyOneSucceeds) {
    ASSERT_EQ(Init(), std::vector<bool>{true});
    RecordCallbacks();
    std::filesystem::remove(StreamingAssets() / "levels.json");
    ASSERT_TRUE(RunSync({"levels.json", "music.json"}));
    // A manifest that cannot be read gives error 1 with no line for the set itself, and music.json
    // is never started.
    EXPECT_EQ(events_, std::vector<std::string>{"error 1"});  // the set after it is dropped

    events_.clear();
    // The name would lead out of the data folder. The whole manifest is refused, with the same
    // error as a missing one.
    WriteStreamingAsset("levels.json", R"({"../escape.bin":"x#1#ab"})");
    ASSERT_TRUE(RunSync({"levels.json"}));
    EXPECT_EQ(events_, std::vector<std::string>{"error 1"});

    events_.clear();
    ASSERT_TRUE(RunSync({"empty.json", "music.json"}));
    // A set without files succeeds without a file line and is recorded like the others.
    EXPECT_EQ(events_, (std::vector<std::string>{"set ok empty.json E1", "file ok music/theme.ogg 900",
                                                 "set ok music.json M1", "completed"}));
    EXPECT_TRUE(Manager::IsFileSetPrepared("empty.json"));
}

TEST_F(FilesDeferredDownloadTest, AFileThatFailsFromEverySourceFailsItsSetAndTheSync) {
    ASSERT_EQ(Init(), std::vector<bool>{true});
    RecordCallbacks();
    // The second file of the set is taken so that the first one is already fetched when the
    // failure comes.
    const RemoteFile& missing = sets_["levels.json"][1];
    std::filesystem::remove(Server().ContentRoot() / "oss" / missing.RemoteName());
    ASSERT_TRUE(RunSync({"levels.json", "music.json"}));
    // The 700 is the size from the manifest, as no byte of the file arrived. The failure passes
    // from file to set to sync, ends as error 2, and music.json is not started.
    EXPECT_EQ(events_, (std::vector<std::string>{"file ok levels/a.bin 1500", "file failed levels/b.bin 700",
                                                 "set failed levels.json L1", "error 2"}));
    EXPECT_FALSE(Manager::IsFileSetPrepared("levels.json"));
    // The file fetched before stays and is not fetched again on the next sync.
    WriteContent("oss/" + missing.RemoteName(), missing.content);
    events_.clear();
    Server().Requests().Clear();
    ASSERT_TRUE(RunSync({"levels.json"}));
    EXPECT_EQ(events_.back(), "completed");
    EXPECT_EQ(Server().Requests().Count("/oss/" + sets_["levels.json"][0].RemoteName()), 0u);
}

TEST_F(FilesDeferredDownloadTest, ACallbackThatThrowsIsLoggedAndTheSyncGoesOn) {
    ASSERT_EQ(Init(), std::vector<bool>{true});
    RecordCallbacks();
    // Takes the place of the recording file callback, so events_ gets no file lines. The set still
    // ends as "ok": an exception in the receiver does not make the file count as failed.
    Manager::SetOnFileDownloadCallBack([](bool, const std::string&, std::int64_t, const std::string&) {
        throw std::runtime_error("receiver broke");
    });
    ASSERT_TRUE(RunSync({"levels.json"}));
    EXPECT_EQ(events_, (std::vector<std::string>{"set ok levels.json L1", "completed"}));
}

TEST_F(FilesDeferredDownloadTest, AnUnreadableTargetListFailsInitAndAnotherInitReplacesTheService) {
    // An empty text, a truncated object and an array where an object belongs. Init runs again
    // after each failure without a Reset, so a failed state must not block a new try.
    for (const char* list : {"", "{\"md5\":", "[1,2]"}) {
        SCOPED_TRACE(list);
        WriteStreamingAsset("res_deferred_android.json", list);
        EXPECT_EQ(Init(), std::vector<bool>{false});
        EXPECT_EQ(Manager::State(), Manager::InnerState::InitializeError);
        // After a failed Init the facade refuses calls just as it does before the first one.
        EXPECT_THROW(Manager::IsFileSetNameValid("levels.json"), pkg::NullReferenceError);
    }
    std::filesystem::remove(StreamingAssets() / "res_deferred_android.json");
    EXPECT_EQ(Init(), std::vector<bool>{false});

    WriteStreamingAsset("res_deferred_android.json", kTargetList);
    EXPECT_EQ(Init(), std::vector<bool>{true});
    // Five Init calls have run by now. Each new service took the place of the one before, so one
    // object is left.
    EXPECT_EQ(ServiceObjects(), 1u);
    EXPECT_TRUE(Manager::IsFileSetNameValid("levels.json"));
}

TEST_F(FilesDeferredDownloadTest, ASecondInitWhileInitialisingLeavesOneServiceAndOneAnswer) {
    std::vector<std::string> answers;
    // The second call arrives before a frame has run. It takes over, and the first callback is
    // dropped without an answer, not even false.
    Manager::Init(
        [&answers](bool ok) { answers.push_back(std::string("first ") + (ok ? "true" : "false")); });
    Manager::Init(
        [&answers](bool ok) { answers.push_back(std::string("second ") + (ok ? "true" : "false")); });
    PumpUntil([&] { return Manager::Initialized(); });
    StepFrames(30);
    EXPECT_EQ(answers, std::vector<std::string>{"second true"});
    EXPECT_EQ(ServiceObjects(), 1u);
    // Once initialised, Init does nothing.
    Manager::Init([&answers](bool) { answers.push_back("third"); });
    StepFrames(30);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(ServiceObjects(), 1u);
}

TEST_F(FilesDeferredDownloadTest, WithoutItsSettingsInitThrowsAndChangesNothing) {
    std::filesystem::remove(builtin_.Path() / "deferreddownload.json");
    UseBuiltinData(builtin_.Path());
    Reset();
    // The error reaches the caller directly and not through the callback. The state stays as it
    // was and no service object is left, so Init can be called again.
    EXPECT_THROW(Manager::Init([](bool) {}), tessaro::core::io::FileNotFoundError);
    EXPECT_EQ(Manager::State(), Manager::InnerState::UnInitialize);
    EXPECT_EQ(ServiceObjects(), 0u);
}

}  // namespace
}  // namespace bingo
