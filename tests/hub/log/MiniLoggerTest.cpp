/*
 * Drives the static log writer through Init, AppendLog and Update under a clock the tests set,
 * then reads the hour files back to see which lines landed where and in what order. AppendLog
 * stamps and buffers a line; Update, or an append that finds the buffer full, writes the buffer
 * out. The device line comes first in a file that Init opened, but after the first batch in a file
 * that a flush opened. The later tests cover restarts, console exceptions, threads and failing
 * file operations.
 */
#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "hub/log/FileUtility.h"
#include "hub/log/MiniLogger.h"
#include "tests/hub/log/LogFixture.h"
#include "tests/hub/log/LogTime.h"
#include "tests/support/FileSizeLimit.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;
using testing::Utc;

class MiniLoggerTest : public testing::LogFixture {
protected:
    // Day 18 and hour 9 give log/2026-12-18/2026-12-18-09.log below the persistent folder. Year
    // and month are fixed, so a test that uses this must keep its clock in December 2026.
    fs::path HourFile(int day, int hour) const {
        char date[16];
        std::snprintf(date, sizeof(date), "2026-12-%02d", day);
        char file[32];
        std::snprintf(file, sizeof(file), "2026-12-%02d-%02d.log", day, hour);
        return Persistent() / "log" / date / file;
    }
    // The content of each line after its time stamp ("[2] text" or the plain text).
    static std::vector<std::string> Contents(const std::vector<std::string>& lines) {
        // A stamp such as "26-12-18 09:15:02.347" has 21 characters, and the space after it makes
        // 22. A line of 22 characters or fewer comes back whole; a longer line without a stamp
        // would lose its beginning.
        std::vector<std::string> contents;
        contents.reserve(lines.size());
        for (const auto& line : lines) contents.push_back(line.size() > 22 ? line.substr(22) : line);
        return contents;
    }
    // The expected text comes from the writer itself, so tests that use it check where the device
    // line stands and how often, not its wording. The wording is spelled out once, in the test of
    // the thirteen pieces.
    std::string Device() const { return MiniLogger::Separator(); }
};

TEST_F(MiniLoggerTest, InitOpensTheHourFileAndTheDeviceLineComesFirst) {
    MiniLogger::Init(testing::kSdkVersion);
    const fs::path file = HourFile(18, 9);
    ASSERT_TRUE(fs::exists(file));  // open before any line is written
    EXPECT_EQ(fs::file_size(file), 0u);

    // The first argument becomes the "[2]" in front of the text, while 0 adds no prefix at all.
    MiniLogger::AppendLog(2, "Socket closed");
    MiniLogger::AppendLog(0, "Entry::OnVantorMatched");
    MiniLogger::Update();
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"26-12-18 09:15:02.347 " + Device(),
                                                     "26-12-18 09:15:02.347 [2] Socket closed",
                                                     "26-12-18 09:15:02.347 Entry::OnVantorMatched"}));
}

TEST_F(MiniLoggerTest, TheDeviceLineHasItsThirteenPiecesInOrder) {
    engine::SystemInfo& system = Engine().GetSystemInfo();
    system.batteryLevel = 0.55F;
    system.batteryStatus = "Charging";
    system.processorType = "ARM64 FP ASIMD AES";
    system.is64BitProcess = true;
    system.operatingSystem = "Android OS 14 / API-34";
    system.systemMemorySize = 5724;
    system.graphicsMemorySize = 2048;
    Engine().GetApplication().version = "2.4.1";
    Engine().GetApplication().deviceModel = "Pixel 8";
    Engine().GetGraphics().deviceVendor = "ARM";
    // Taking this one format out of the supported set is what the expected "support_astc : False"
    // below depends on.
    Engine().GetGraphics().supportedFormats.erase(engine::TextureFormat::ASTC_6x6);

    MiniLogger::Init(testing::kSdkVersion);
    EXPECT_EQ(Device(),
              "platform : Android, app_version : 2.4.1, vessa_version : headless-1.0, sdk_version : 3.8.2, "
              "battery : 0.55 Charging, support_astc : False, cpu : ARM64 FP ASIMD AES is64bit : True, "
              "gpu : ARM, device : Pixel 8, os : Android OS 14 / API-34, ram : 5724(MB), "
              "graphics_memory : 2048(MB), dev : false");
}

TEST_F(MiniLoggerTest, LinesGoToTheFileOfTheirOwnHourAndANewFileGetsTheDeviceLineAfterTheBatch) {
    SetNow(Utc(2026, 12, 18, 23, 59, 59, 995));
    MiniLogger::Init(testing::kSdkVersion);
    // Flushing here puts the device line into the 23 o'clock file before midnight, although no
    // line has been appended yet.
    MiniLogger::Update();
    // This line is still in the buffer when the day changes. It must go to the 23 o'clock file by
    // its own stamp, not by the time of the flush.
    MiniLogger::AppendLog(0, "last of the day");
    // Ten milliseconds after 23:59:59.995 the clock reads 00:00:00.005 on the 19th, the stamp
    // expected below.
    Step(0.01);  // the frame's own flush is ours to call: nothing is written by the step
    MiniLogger::AppendLog(1, "first of the day");
    MiniLogger::AppendLog(0, "second of the day");
    MiniLogger::Update();

    EXPECT_EQ(Contents(Lines(HourFile(18, 23))), (std::vector<std::string>{Device(), "last of the day"}));
    const auto next = Lines(HourFile(19, 0));
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[0], "26-12-19 00:00:00.005 [1] first of the day");
    EXPECT_EQ(Contents(next),
              (std::vector<std::string>{"[1] first of the day", "second of the day", Device()}));
}

TEST_F(MiniLoggerTest, FiftyLinesAreWrittenAtTheFiftyFirstAppendBeforeItIsBuffered) {
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::Update();
    const fs::path file = HourFile(18, 9);
    // Fifty lines fill the buffer without a flush, so the file still holds just the device line
    // that the Update above wrote.
    for (int i = 0; i < 50; ++i) MiniLogger::AppendLog(0, "line " + std::to_string(i));
    EXPECT_EQ(Lines(file).size(), 1u);
    MiniLogger::AppendLog(0, "line 50");
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(Contents(lines).back(), "line 49");
    MiniLogger::Update();
    EXPECT_EQ(Contents(Lines(file)).back(), "line 50");
}

TEST_F(MiniLoggerTest, AFullBufferThatOpensANewFileWritesEveryLineAndTheDeviceLineOnce) {
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::Update();
    // The buffer is empty when the hour changes, so all 51 lines carry the new hour and the flush
    // inside the last append is the one that opens the new file.
    SetNow(Utc(2026, 12, 18, 10, 0, 0, 1));
    for (int i = 0; i < 51; ++i) MiniLogger::AppendLog(0, "line " + std::to_string(i));
    MiniLogger::Update();

    std::vector<std::string> expected;
    expected.reserve(50);
    for (int i = 0; i < 50; ++i) expected.push_back("line " + std::to_string(i));
    expected.push_back(Device());
    expected.push_back("line 50");
    EXPECT_EQ(Contents(Lines(HourFile(18, 10))), expected);
}

TEST_F(MiniLoggerTest, ARestartInTheSameHourAppendsAndWritesTheDeviceLineAgain) {
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::AppendLog(0, "before");
    MiniLogger::Update();
    // The reset plays the end of the process: the file stays on disk, and the next Init must
    // append to it rather than truncate it.
    MiniLogger::ResetForTesting();
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::AppendLog(0, "after");
    MiniLogger::Update();
    EXPECT_EQ(Contents(Lines(HourFile(18, 9))),
              (std::vector<std::string>{Device(), "before", Device(), "after"}));
}

TEST_F(MiniLoggerTest, AnEntryOfAnEarlierHourIsAppendedToThatHoursFile) {
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::AppendLog(0, "at nine");
    MiniLogger::Update();
    SetNow(Utc(2026, 12, 18, 10, 30));
    MiniLogger::AppendLog(0, "at ten");
    MiniLogger::Update();
    SetNow(Utc(2026, 12, 18, 9, 40));  // the clock was set back
    MiniLogger::AppendLog(0, "nine again");
    MiniLogger::Update();
    // Going back to a file this run has already written adds no second device line, unlike a
    // restart in the same hour.
    EXPECT_EQ(Contents(Lines(HourFile(18, 9))),
              (std::vector<std::string>{Device(), "at nine", "nine again"}));
    EXPECT_EQ(Contents(Lines(HourFile(18, 10))), (std::vector<std::string>{"at ten", Device()}));
}

TEST_F(MiniLoggerTest, EngineExceptionsAreFiledOnceWithTheirStackAndRemembered) {
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::Init(testing::kSdkVersion);  // held once however often it is subscribed
    MiniLogger::Update();
    EXPECT_FALSE(MiniLogger::LastExceptionTag().has_value());
    // Console errors and warnings must leave no trace in the file; the line count below would be
    // higher if they did.
    Engine().GetConsole().Error("an error line");
    Engine().GetConsole().Warning("a warning");
    Engine().GetConsole().Exception("m", "s");
    MiniLogger::Update();
    const auto lines = Lines(HourFile(18, 9));
    ASSERT_EQ(lines.size(), 3u);  // the device line (the second start's), then m and s
    EXPECT_EQ(lines[1], "26-12-18 09:15:02.347 [3] m");
    // The stack is a line of its own without stamp or prefix, so Contents could not be relied on
    // to strip it if it were longer than 22 characters.
    EXPECT_EQ(lines[2], "s");
    EXPECT_EQ(MiniLogger::LastExceptionTag(), "m");
}

TEST_F(MiniLoggerTest, LinesBeforeInitAreDroppedAndNothingIsWritten) {
    MiniLogger::AppendLog(0, "too early");
    MiniLogger::Update();
    // Update and Close have to cope with a writer that was never started, and neither may create
    // the log folder.
    MiniLogger::Close();
    // Without Init nothing listens to the console yet, so this exception is neither filed nor
    // remembered.
    Engine().GetConsole().Exception("early", "stack");
    EXPECT_FALSE(fs::exists(Persistent() / "log"));
    EXPECT_FALSE(MiniLogger::LastExceptionTag().has_value());
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::Update();
    EXPECT_EQ(Contents(Lines(HourFile(18, 9))), (std::vector<std::string>{Device()}));
}

TEST_F(MiniLoggerTest, LinesFromSeveralThreadsAreAllWrittenOnce) {
    MiniLogger::Init(testing::kSdkVersion);
    // Four threads with 2000 lines each give 8000 distinct texts, "0:0" to "3:1999". A lost line
    // then shows as a missing key and a doubled one as a count above 1.
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                MiniLogger::AppendLog(0, std::to_string(t) + ":" + std::to_string(i));
        });
    }
    // The main thread flushes and closes meanwhile, as a frame and the log packing do.
    for (int i = 0; i < 200; ++i) {
        MiniLogger::Update();
        // Close runs ten times, at 0, 20 and so on up to 180, while the threads append. The file
        // has to open again afterwards without another device line, since the clock stays within
        // one hour.
        if (i % 20 == 0) MiniLogger::Close();
    }
    // Joining before the last Update makes sure that no append can come after the final flush.
    for (auto& thread : threads) thread.join();
    MiniLogger::Update();

    std::map<std::string, int> seen;
    for (const auto& content : Contents(Lines(HourFile(18, 9)))) ++seen[content];
    EXPECT_EQ(seen[Device()], 1);
    // The device line is taken out so that the map's size counts the threads' lines alone.
    seen.erase(Device());
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const auto& entry) { return entry.second == 1; }));
}

TEST_F(MiniLoggerTest, AFolderThatCannotBeCreatedDropsTheLinesQuietlyAndTheWriterRecovers) {
    FileUtility::CreateFile(Persistent() / "log", "a file where the folder belongs");
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::AppendLog(0, "lost");
    EXPECT_NO_THROW(MiniLogger::Update());
    // 120 appends pass the fifty-line limit more than once, so flushes from within AppendLog fail
    // here as well as those from Update.
    for (int i = 0; i < 120; ++i) MiniLogger::AppendLog(0, "lost too");
    EXPECT_NO_THROW(MiniLogger::Update());
    // Several flushes have failed by now, yet the console gets a single error.
    EXPECT_EQ(CountConsole(engine::LogType::Error, "MiniLogger: cannot create"), 1);

    fs::remove(Persistent() / "log");
    MiniLogger::AppendLog(0, "kept");
    MiniLogger::Update();
    // The writer recovers without a new Init. The lost lines do not come back, and the device line
    // follows "kept" because a flush opened the file.
    EXPECT_EQ(Contents(Lines(HourFile(18, 9))), (std::vector<std::string>{"kept", Device()}));
}

TEST_F(MiniLoggerTest, AFailedWriteDropsThatFlushAndTheNextFlushOpensTheFileAgain) {
    MiniLogger::Init(testing::kSdkVersion);
    MiniLogger::Update();
    const fs::path file = HourFile(18, 9);
    const auto before = fs::file_size(file);
    {
        // The stamp and the 100 characters need over 120 bytes, far more than the ten the limit
        // leaves above the current size.
        testing::FileSizeLimit limit(before + 10);
        MiniLogger::AppendLog(0, std::string(100, 'x'));
        EXPECT_NO_THROW(MiniLogger::Update());
    }
    EXPECT_EQ(CountConsole(engine::LogType::Error, "MiniLogger: cannot write"), 1);
    MiniLogger::AppendLog(0, "after the failure");
    MiniLogger::Update();
    const auto lines = Lines(file);
    // The new text has to start on a line of its own: remains of the failed write in front of it
    // would shift the 22-character cut and break the comparison.
    EXPECT_EQ(Contents({lines.back()}), (std::vector<std::string>{"after the failure"}));
}

}  // namespace
}  // namespace bingo
