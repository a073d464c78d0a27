/*
 * Runs the whole start-up against an embedded server and checks where it ends: in the game, or at
 * a board whose button retries. A test that needs a fault or a changed document sets it up before
 * Launch, then advances frames until a board or a log line appears. Most evidence comes from the
 * log, so these tests depend on the exact wording of the start-up's messages.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StartupFaults.h"
#include "devserver/Fault.h"
#include "hub/log/LogUtil.h"
#include "tests/e2e/StartupFixture.h"

namespace bingo::testing {
namespace {

constexpr int kMaxFrames = 6000;  // 100 s of game time: no step may need anything like it

class HandOverTest : public StartupFixture {
protected:
    std::string Tail(std::size_t count) const {
        const auto lines = Lines();
        std::string text;
        // Comparing before subtracting keeps the unsigned size from wrapping: of 100 lines with
        // count 40 it starts at 60, of 30 lines at 0.
        for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
            text += lines[i] + "\n";
        }
        return text;
    }
    // The indexes of the lines, in order, each after the one before; -1 for one that is missing.
    std::vector<int> InOrder(const std::vector<std::string>& lines) const {
        std::vector<int> at;
        int from = 0;
        for (const std::string& line : lines) {
            const int found = IndexOf(line, from);
            at.push_back(found);
            // After a hit at 12 the next search starts at 13. A miss leaves the start where it
            // was, so later steps are still looked for and reported by themselves.
            if (found >= 0) from = found + 1;
        }
        return at;
    }
};

TEST_F(HandOverTest, AColdStartRunsToTheGameModuleAndASecondRunReusesTheCache) {
    Launch();
    ASSERT_TRUE(RunToTheGame()) << Screens();
    const std::vector<int> steps = InOrder(
        {"Entry::InitializeSDK", "Show login", "VantorManager::SelectServer name=", "Entry::OnVantorMatched",
         "Entry::CheckFirstUpdateState start download", "Entry::InitializeCodePatch load assemblies finished",
         "Entry::FakeProgress", "GameEntity::OnCodePatchAvailable", kSystemsInitSuccess});
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_GE(steps[i], 0) << "step " << i;
    EXPECT_FALSE(Board());

    // The log carries on across Quit and Launch, so the line count so far marks where the second
    // run begins; searching from there keeps the first run's lines out.
    const int before = static_cast<int>(Lines().size());
    Quit();
    // Launching on the first run's persistent folder is what gives this run a cache. The negative
    // index below means that no download was started.
    Launch(DataDir() / "persistent");
    ASSERT_TRUE(RunToTheGame(before)) << Tail(40);
    EXPECT_LT(IndexOf("Entry::CheckFirstUpdateState start download", before), 0);
}

TEST_F(HandOverTest, AForcedUpdateStopsTheStartUpAtItsBoard) {
    app::StartupFaults::Apply("force-update", Server(), "");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::ForceUpdateAndroid); }, kMaxFrames));
    // Sixty frames, about a second of game time, give a start-up that wrongly carries on the
    // chance to log it.
    RunFrames(60);
    EXPECT_FALSE(Logged("Entry::CheckFirstUpdateState start download"));
    EXPECT_FALSE(Logged(kSystemsInitSuccess));
}

TEST_F(HandOverTest, MaintenanceStopsTheStartUpAtItsBoard) {
    app::StartupFaults::Apply("maintenance", Server(), "");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::SystemMaintenance); }, kMaxFrames));
    RunFrames(60);
    EXPECT_FALSE(Logged(kSystemsInitSuccess));
}

TEST_F(HandOverTest, AWhitelistedAccountPassesForcedUpdateAndMaintenance) {
    // Both stops are in force together, and the whitelist is given the default simulated profile's
    // qpid, so reaching the game takes an exemption from each.
    app::StartupFaults::Apply("force-update,maintenance,whitelist", Server(),
                              android::SimulatedVessaSdk::Profile{}.qpid);
    Launch();
    ASSERT_TRUE(RunToTheGame());
    EXPECT_FALSE(Board());
}

TEST_F(HandOverTest, AFailedFirstDownloadShowsItsBoardAndItsRetryGoesOnToTheGame) {
    app::StartupFaults::Apply("download", Server(), "");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::FirstUpdateDownloadFail); }, kMaxFrames));
    // The fault is lifted before the press, so the retry meets a server that answers.
    Server().Server().Faults().Clear();
    PressBoardButton1();
    ASSERT_TRUE(RunToTheGame());
}

TEST_F(HandOverTest, AnUnreachableLobbyShowsItsBoardAndTheRetryGoesToTheFallback) {
    auto& server = Server().Document()["servers"][0];
    server["url_fallback"] = nlohmann::ordered_json::array({Server().BaseUrl() + "/lobby-b"});
    Server().Publish();
    // The fault is tied to the path /api/auth and stays in force during the retry. The fallback
    // address has the prefix /lobby-b, so its requests have another path and get through.
    Server().Server().Faults().Always("/api/auth", devserver::Fault::Status(503));
    Launch();
    ASSERT_TRUE(RunUntil(
        [&] {
            // Either board will do, as the test does not fix how the ping ends.
            return BoardShown(BoardType::VantorReqSendFailPingFail) ||
                   BoardShown(BoardType::VantorReqSendFailPingSuccess);
        },
        kMaxFrames));
    EXPECT_FALSE(Logged("Entry::OnVantorMatched"));
    PressBoardButton1();
    ASSERT_TRUE(RunToTheGame());
    EXPECT_GE(CountLog("useFallback=True"), 1);
}

TEST_F(HandOverTest, ARefusedGameModuleShowsTheDownloadBoardAndItsRetryNeitherHangsNorHandsOver) {
    // The document names a package version whose module passes its digest check and does not load.
    app::StartupFaults::Apply("refused-module", Server(), "");
    Launch();
    constexpr const char* kRefused = "Entry::InitializeCodePatch the game code cannot be loaded: ";
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::FirstUpdateDownloadFail); }, kMaxFrames))
        << Tail(40);
    EXPECT_TRUE(Logged("Entry::CheckFirstUpdateState start download"));
    EXPECT_EQ(CountLog(kRefused), 1);
    EXPECT_GE(CountLog("the bytes are not a shared library"), 1) << Tail(40);

    // The retry checks the tags again: nothing is left to download, the same module is refused again.
    PressBoardButton1();
    // The same board is up before and after the retry, so it cannot tell when the retry is over;
    // the second refusal in the log does.
    ASSERT_TRUE(RunUntil([&] { return CountLog(kRefused) == 2; }, kMaxFrames)) << Tail(40);
    RunFrames(60);
    EXPECT_TRUE(BoardShown(BoardType::FirstUpdateDownloadFail));
    // Still one, from the first attempt: the retry reused the downloaded module.
    EXPECT_EQ(CountLog("Entry::CheckFirstUpdateState start download"), 1);
    EXPECT_FALSE(Logged("Entry::FakeProgress"));
    EXPECT_FALSE(Logged("GameEntity::OnCodePatchAvailable"));
}

TEST_F(HandOverTest, PackedLogsGoUpToTheEmbeddedServer) {
    Launch();
    ASSERT_TRUE(RunToTheGame());
    LogUtil::PackLogs();
    // The upload arrives some frames after PackLogs, so the test has to keep the game running
    // until the server holds it.
    ASSERT_TRUE(RunUntil([&] { return !Server().LogUploads().Received().empty(); }, kMaxFrames));
    const auto upload = Server().LogUploads().Received().front();
    EXPECT_TRUE(upload.fileName.ends_with(".tar.gz")) << upload.fileName;
    EXPECT_FALSE(upload.content.empty());
    EXPECT_EQ(upload.qpid, android::SimulatedVessaSdk::Profile{}.qpid);
}

}  // namespace
}  // namespace bingo::testing
