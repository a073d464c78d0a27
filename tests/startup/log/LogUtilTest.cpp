/*
 * Takes hourly log files along their whole way: written under persistent/log, packed into
 * persistent/logtar, queued, sent to the development server and deleted once accepted. The fixture
 * resets the log statics, sets the clock to 09:15 UTC on 2026-12-18 and points the uploader at the
 * local server, so paths and waits are predictable. LogUtil holds the queue, and LogUpload works
 * on its head when UploadLogs is called. Tests plan the server's answers through faults, then
 * compare the queue, the files on disk, the received uploads and the recorded log lines.
 */
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "devserver/LogUploads.h"
#include "hub/GameEntity.h"
#include "hub/ZipUtility.h"
#include "hub/log/FileUtility.h"
#include "hub/log/LogUtil.h"
#include "hub/log/MiniLogger.h"
#include "platform/engine/Mutex.h"
#include "sdk/VendorMan.h"
#include "startup/log/LogUpload.h"
#include "tests/hub/log/LogTime.h"
#include "tests/support/Bytes.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;
using devserver::Fault;
using devserver::LogUploads;
using testing::Utc;
using Strings = std::vector<std::string>;

const std::string kUploadPath(LogUploads::kPath);

// The log parts with the development server taking the uploads, an account signed in, and the lines
// of the logging front door (analytics events among them) written down.
class LogUtilTest : public testing::DevServerFixture {
protected:
    // uploads_ is built in the initializer list because Url("/") in the body starts the server,
    // and routes have to be added before that.
    LogUtilTest() : uploads_(Server()) {
        MiniLogger::ResetForTesting();
        LogUtil::ResetForTesting();
        LogUpload::ResetForTesting();
        BLog::RegisterCallback([this](ELogLevel, const std::string& text) {
            const engine::MutexLock lock(linesMutex_);
            lines_.push_back(text);
        });
        // At 09:15 the open hour is 2026-12-18-09, so the hours up to 08 that the tests write are
        // already over.
        Engine().SetUtcNow(Utc(2026, 12, 18, 9, 15, 2, 347));
        vendor_.ActiveTQSession.emplace();
        vendor_.ActiveTQSession->Qpid = "20000001";
        GameEntityTestAccess::SetVendor(&vendor_);
        LogUpload::SetUploadHost(Url("/"));
    }
    // The log callback captures `this` and GameEntity was given a pointer to vendor_, so the
    // resets run while the fixture's members still exist. The server stops before the base class
    // destroys the engine.
    void TearDown() override {
        LogUpload::ResetForTesting();
        LogUtil::ResetForTesting();
        MiniLogger::ResetForTesting();
        GameEntity::ResetForTesting();
        BLog::ResetForTesting();
        Server().Stop();
        DevServerFixture::TearDown();
    }

    fs::path P() const { return DataDir() / "persistent"; }
    fs::path Packed(const std::string& hour) const { return P() / "logtar" / (hour + ".tar.gz"); }
    // The first ten characters name the day folder: "2026-12-18-08" goes to
    // log/2026-12-18/2026-12-18-08.log.
    void WriteHour(const std::string& hour, const std::string& content) {
        FileUtility::CreateFile(P() / "log" / hour.substr(0, 10) / (hour + ".log"), content);
    }
    // Runs frames, each stepping the upload queue as the hub does, until `done` holds.
    bool Pump(const std::function<bool()>& done) {
        // PumpUntil calls this ahead of a frame, so `done` is judged right after an upload step.
        return PumpUntil([&] {
            LogUpload::UploadLogs();
            return done();
        });
    }
    // Starts the head's upload and waits for its answer.
    void UploadOnce() {
        // This is the only UploadLogs call here: the wait below runs plain frames, so a failed
        // attempt is not retried behind the test's back. Any retry pause must be over before the
        // call. A failing ASSERT leaves just this helper, and the calling test goes on.
        LogUpload::UploadLogs();
        ASSERT_TRUE(LogUpload::IsUploading());
        ASSERT_TRUE(PumpUntil([] { return !LogUpload::IsUploading(); }));
    }
    std::size_t Requests() { return Server().Requests().Count(kUploadPath); }
    int CountLog(const std::string& fragment) const {
        const engine::MutexLock lock(linesMutex_);
        int count = 0;
        // A line counts once, even when it holds the fragment several times.
        for (const auto& line : lines_) count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }
    // The fragment ends after the event name, so failures of any status are counted.
    int LogFails() const { return CountLog("<TrackEvent>: err {\"error_name\":\"log_fail\""); }

    LogUploads uploads_;
    VendorMan vendor_;

private:
    mutable engine::Mutex linesMutex_;
    Strings lines_ BINGO_GUARDED_BY(linesMutex_);
};

TEST_F(LogUtilTest, RetentionKeepsTodayAndTheLatestOtherDayOfThisYear) {
    struct Case {
        int year, month, day;  // today
        Strings folders;
        Strings kept;
    };
    // The latest day other than today is picked first and kept only if it lies in this year. In
    // the second case that day is 2027-01-02, so it goes, and 2026-12-16 goes too because it is
    // not the latest. Names that are no valid date, such as "2026-02-30" or "2026-12-1", are left
    // alone. `kept` must be in sorted order, as FileNames returns it.
    const std::vector<Case> cases{
        {2026, 12, 18, {"2026-12-15", "2026-12-16", "2026-12-18"}, {"2026-12-16", "2026-12-18"}},
        {2026, 12, 18, {"2026-12-16", "2027-01-02", "2026-12-18"}, {"2026-12-18"}},
        {2026, 12, 18, {"2026-12-17", "2026-12-16", "2025-12-31"}, {"2026-12-17"}},
        {2026, 6, 1, {"2026-05-30", "2026-12-01"}, {"2026-12-01"}},  // later, but within this year
        {2026,
         12,
         18,
         {"notes", "2026-12-1", "2026-02-30", "2026-12-10"},
         {"2026-02-30", "2026-12-1", "2026-12-10", "notes"}},
        {2026, 12, 18, {}, {}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case kept. In the last case no folder is made again, so the
        // clean-up meets a missing log folder.
        fs::remove_all(P() / "log");
        Engine().SetUtcNow(Utc(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day), 12));
        for (const auto& folder : c.folders) FileUtility::CreateFile(P() / "log" / folder / "x.log", "x");
        LogUtil::DeleteExpiredLogs();
        EXPECT_EQ(testing::FileNames(P() / "log"), c.kept)
            << c.folders.size() << " folders on " << c.month << "-" << c.day;
    }
}

TEST_F(LogUtilTest, UnfinishedPackedLogsAreQueuedAgainAndLitterOfACutPackGoes) {
    // Hour 08 is created before 07, yet the queue comes out by name, oldest first; PackLogs queues
    // newest first.
    FileUtility::CreateFile(Packed("2026-12-17-08"), "b");
    FileUtility::CreateFile(Packed("2026-12-17-07"), "a");
    FileUtility::CreateFile(P() / "logtar" / "notes.txt", "kept, not queued");
    FileUtility::CreateFile(P() / "logtar" / "2026-12-17-09.tar.gz.0123456789ab.tmp", "cut short");
    LogUtil::CheckUnfinishedLogs();
    EXPECT_EQ(LogUtil::Queue(),
              (Strings{Packed("2026-12-17-07").string(), Packed("2026-12-17-08").string()}));
    EXPECT_EQ(testing::FileNames(P() / "logtar"),
              (Strings{"2026-12-17-07.tar.gz", "2026-12-17-08.tar.gz", "notes.txt"}));
    EXPECT_EQ(CountLog("LogUtil::CheckUnfinishedLogs file=" + Packed("2026-12-17-07").string()), 1);

    LogUtil::CheckUnfinishedLogs();  // afresh, not twice
    EXPECT_EQ(LogUtil::Queue().size(), 2u);
}

TEST_F(LogUtilTest, PackingTakesTheFourNewestHoursNewestFirstAndUnpacksByteForByte) {
    // With the open hour 09 there are six candidates in two day folders. The newest four are 09,
    // 08, 07 and 00, so the hours 22 and 23 of the day before stay unpacked.
    const Strings hours{"2026-12-17-22", "2026-12-17-23", "2026-12-18-00", "2026-12-18-07", "2026-12-18-08"};
    for (const auto& hour : hours) WriteHour(hour, "lines of " + hour + "\n");
    MiniLogger::Init("3.8.2");  // the open hour's file, with its buffered lines, is the newest
    MiniLogger::AppendLog(0, "buffered line");
    LogUtil::PackLogs();

    EXPECT_EQ(LogUtil::Queue(),
              (Strings{Packed("2026-12-18-09").string(), Packed("2026-12-18-08").string(),
                       Packed("2026-12-18-07").string(), Packed("2026-12-18-00").string()}));
    EXPECT_FALSE(fs::exists(Packed("2026-12-17-23")));
    EXPECT_FALSE(fs::exists(Packed("2026-12-17-22")));
    const fs::path unpacked = DataDir() / "unpacked.log";
    ASSERT_TRUE(ZipUtility::UnzipFile(Packed("2026-12-18-08"), unpacked));
    EXPECT_EQ(FileUtility::ReadFile(unpacked), "lines of 2026-12-18-08\n");
    ASSERT_TRUE(ZipUtility::UnzipFile(Packed("2026-12-18-09"), unpacked));
    // The line was only appended, with no Update before packing, so PackLogs has to get buffered
    // lines into the file before it reads it.
    EXPECT_NE(FileUtility::ReadFile(unpacked).find("buffered line\n"), std::string::npos);
    EXPECT_EQ(CountLog("LogUtil::PackLogs log src="), 4);

    MiniLogger::AppendLog(0, "after packing");  // the hour's file opens again, for appending
    MiniLogger::Update();
    // Finding the earlier line shows that reopening the hour's file did not truncate it.
    EXPECT_NE(FileUtility::ReadFile(MiniLogger::HourFile(MiniLogger::UtcNow())).find("buffered line\n"),
              std::string::npos);
}

TEST_F(LogUtilTest, AFailedPackIsNotQueued) {
    WriteHour("2026-12-18-08", "fine\n");
    WriteHour("2026-12-18-07", "cannot be packed\n");
    fs::create_directories(Packed("2026-12-18-07"));  // a folder where its archive would go
    LogUtil::PackLogs();
    EXPECT_EQ(LogUtil::Queue(), (Strings{Packed("2026-12-18-08").string()}));
    EXPECT_TRUE(fs::is_empty(Packed("2026-12-18-07")));
    // The listing also shows that the failed pack left no temporary file beside the archives.
    EXPECT_EQ(testing::FileNames(P() / "logtar"), (Strings{"2026-12-18-07.tar.gz", "2026-12-18-08.tar.gz"}));
    EXPECT_EQ(CountLog("LogUtil::PackLogs failed src="), 1);
}

TEST_F(LogUtilTest, AnAcceptedUploadCarriesTheFileAndAccountAndDeletesIt) {
    WriteHour("2026-12-18-08", "eight\n");
    WriteHour("2026-12-18-07", "seven\n");
    LogUtil::PackLogs();
    // The archives are read now because an accepted upload deletes them.
    const std::string eight = FileUtility::ReadFile(Packed("2026-12-18-08"));
    const std::string seven = FileUtility::ReadFile(Packed("2026-12-18-07"));
    ASSERT_TRUE(Pump([] { return LogUtil::Queue().empty(); }));

    const auto received = uploads_.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].fileName, "2026-12-18-08.tar.gz");
    EXPECT_EQ(received[0].content, eight);
    EXPECT_EQ(received[0].qpid, "20000001");
    EXPECT_EQ(received[1].fileName, "2026-12-18-07.tar.gz");
    EXPECT_EQ(received[1].content, seven);
    EXPECT_FALSE(fs::exists(Packed("2026-12-18-08")));
    EXPECT_FALSE(fs::exists(Packed("2026-12-18-07")));
    EXPECT_EQ(
        CountLog("LogUtil::UploadLogs path=" + Packed("2026-12-18-08").string() + ", status=200, msg=OK"), 1);
    EXPECT_EQ(LogFails(), 0);
}

TEST_F(LogUtilTest, AFailedUploadKeepsTheFileReportsOnceAndWaitsLongerEachTime) {
    WriteHour("2026-12-18-08", "eight\n");
    LogUtil::PackLogs();
    // Planned faults are used up in order: attempts one to three get status 500, the fourth loses
    // its connection, and the fifth is answered normally.
    Server().Faults().Add(kUploadPath, Fault::Status(500), 3);
    Server().Faults().Add(kUploadPath, Fault::Drop(), 1);

    const double expectedWaits[] = {5, 10, 20, 40};
    for (int attempt = 0; attempt < 4; ++attempt) {
        UploadOnce();
        EXPECT_TRUE(fs::exists(Packed("2026-12-18-08")));
        EXPECT_EQ(LogUtil::Queue().size(), 1u);
        // The wait doubles from 5 s with each failure. The tolerance covers clock time that passes
        // in frames before the wait is read.
        EXPECT_NEAR(LogUpload::RetryWait(), expectedWaits[attempt], 0.5) << attempt;
        // Frames during the pause send nothing.
        const std::size_t sent = Requests();
        // Ten frames of 0.02 s move the clock by 0.2 s, far less than the shortest pause of 5 s.
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            LogUpload::UploadLogs();
        }
        EXPECT_FALSE(LogUpload::IsUploading());
        EXPECT_EQ(Requests(), sent);
        // Moves the clock just past the pause; otherwise the next UploadOnce would find no upload
        // started.
        Step(LogUpload::RetryWait() + 0.01);
    }
    // Three answers with a status, each reported once; the dropped connection had no answer to report.
    EXPECT_EQ(LogFails(), 3);
    EXPECT_EQ(CountLog(R"(<TrackEvent>: err {"error_name":"log_fail","status":"500","msg":)"), 3);

    UploadOnce();  // accepted at last: deleted, and the pause starts from 5 s again
    EXPECT_FALSE(fs::exists(Packed("2026-12-18-08")));
    EXPECT_TRUE(LogUtil::Queue().empty());
    EXPECT_EQ(LogUpload::RetryWait(), 0.0);
}

TEST_F(LogUtilTest, ThePauseStopsGrowingAtFiveMinutes) {
    WriteHour("2026-12-18-08", "eight\n");
    LogUtil::PackLogs();
    Server().Faults().Always(kUploadPath, Fault::Status(503));
    double wait = 0;
    // The waits run 5, 10, 20, 40, 80, 160 and then 300 instead of 320, so the last three of the
    // nine attempts are at the limit.
    for (int attempt = 0; attempt < 9; ++attempt) {
        UploadOnce();
        wait = LogUpload::RetryWait();
        Step(wait + 0.01);
    }
    EXPECT_NEAR(wait, 300, 0.5);
}

TEST_F(LogUtilTest, NotModifiedCountsAsAccepted) {
    WriteHour("2026-12-18-08", "eight\n");
    LogUtil::PackLogs();
    // A 304 has the same effect as a 200: the file is deleted, the queue moves on and no log_fail
    // event is sent.
    Server().Faults().Add(kUploadPath, Fault::Status(304));
    UploadOnce();
    EXPECT_FALSE(fs::exists(Packed("2026-12-18-08")));
    EXPECT_TRUE(LogUtil::Queue().empty());
    EXPECT_EQ(LogFails(), 0);
}

TEST_F(LogUtilTest, AQueuedFileThatIsGoneIsDroppedWithoutARequestOnePerFrame) {
    for (const char* hour : {"2026-12-18-08", "2026-12-18-07", "2026-12-18-06"}) WriteHour(hour, "x\n");
    LogUtil::PackLogs();
    fs::remove(Packed("2026-12-18-08"));
    fs::remove(Packed("2026-12-18-07"));
    // The queue is 08, 07, 06. This call drops 08 and the next one drops 07, neither starting an
    // upload; 06 is sent by the third call, inside UploadOnce.
    LogUpload::UploadLogs();
    EXPECT_EQ(LogUtil::Queue().size(), 2u);
    LogUpload::UploadLogs();
    EXPECT_EQ(LogUtil::Queue(), (Strings{Packed("2026-12-18-06").string()}));
    EXPECT_FALSE(LogUpload::IsUploading());
    UploadOnce();
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(LogUtilTest, AFileRepackedWhileItUploadsIsQueuedOnceAndUploadedAgain) {
    WriteHour("2026-12-18-08", "old\n");
    LogUtil::PackLogs();
    // The delay keeps the first upload in flight while the same hour is written and packed again.
    Server().Faults().Add(kUploadPath, Fault::Delay(std::chrono::milliseconds(300)));
    LogUpload::UploadLogs();
    ASSERT_TRUE(LogUpload::IsUploading());
    WriteHour("2026-12-18-08", "old\nnew\n");
    LogUtil::PackLogs();
    EXPECT_EQ(LogUtil::Queue(), (Strings{Packed("2026-12-18-08").string()}));  // never twice
    const std::string newer = FileUtility::ReadFile(Packed("2026-12-18-08"));

    // PumpUntil is used instead of Pump so that the second upload cannot start before the file is
    // checked.
    ASSERT_TRUE(PumpUntil([] { return !LogUpload::IsUploading(); }));
    EXPECT_TRUE(fs::exists(Packed("2026-12-18-08")));  // its newer bytes have not gone yet
    ASSERT_TRUE(Pump([] { return LogUtil::Queue().empty(); }));
    const auto received = uploads_.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].content, newer);
    EXPECT_FALSE(fs::exists(Packed("2026-12-18-08")));
}

TEST_F(LogUtilTest, AnUploadHostThatIsNoAddressBacksOffInsteadOfFailingEveryFrame) {
    WriteHour("2026-12-18-08", "eight\n");
    LogUtil::PackLogs();
    LogUpload::SetUploadHost("not a host");
    // A bad address is handled like a failed attempt: no exception, the first pause of 5 s, and
    // the file stays queued.
    EXPECT_NO_THROW(LogUpload::UploadLogs());
    EXPECT_FALSE(LogUpload::IsUploading());
    EXPECT_NEAR(LogUpload::RetryWait(), 5, 0.1);
    EXPECT_EQ(LogUtil::Queue().size(), 1u);
}

TEST_F(LogUtilTest, TheBuiltInHostIsAnHttpsAddress) {
    // Drops the host that the fixture's constructor set, so UploadUrl falls back to the built-in
    // one.
    LogUpload::ResetForTesting();
    EXPECT_EQ(LogUpload::UploadUrl(), "https://log.bingo-shell.invalid/log/upload2");
}

}  // namespace
}  // namespace bingo
