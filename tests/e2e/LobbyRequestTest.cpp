#include <string>

#include <gtest/gtest.h>

#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "hub/PlayerPrefKey.h"
#include "tests/e2e/StartupFixture.h"

namespace bingo::testing {
namespace {

constexpr int kMaxFrames = 6000;

// Where the start-up's lobby request goes, and what the player sees when it cannot go at all.
class LobbyRequestTest : public StartupFixture {
protected:
    // A start as `bingo-shell --dev` makes it.
    void LaunchDeveloperBuild() {
        GameEntity::SetDeveloperBuild(true);
        Launch();
    }
    bool RunToTheLobbyBoard() {
        return RunUntil(
            [&] {
                return BoardShown(BoardType::VantorReqSendFailPingFail) ||
                       BoardShown(BoardType::VantorReqSendFailPingSuccess);
            },
            kMaxFrames);
    }
};

TEST_F(LobbyRequestTest, ADeveloperBuildGoesToTheDefaultTestServerOfTheEmbeddedDocument) {
    LaunchDeveloperBuild();
    ASSERT_TRUE(RunToTheGame()) << Screens();
    EXPECT_TRUE(Logged("VantorManager::SelectServer name=test1"));
    EXPECT_TRUE(Logged("Entry::OnVantorMatched"));
    EXPECT_FALSE(Board());
}

TEST_F(LobbyRequestTest, ATestServerTheDocumentLacksShowsTheLobbyBoardUntilAServerIsChosen) {
    LaunchDeveloperBuild();
    Engine().GetPreferences().SetString(PlayerPrefKey::TEST_SERVER_ID, "test9");
    ASSERT_TRUE(RunToTheLobbyBoard());
    EXPECT_TRUE(Logged("HttpManager::SendVantorReq => vantor req send fail"));

    // Retried with nothing changed: the same board again, never a silent stall.
    PressBoardButton1();
    ASSERT_TRUE(
        RunUntil([&] { return CountLog("HttpManager::SendVantorReq => vantor req send fail") == 2; }));
    ASSERT_TRUE(RunToTheLobbyBoard());

    // The developer panel picks a server the document names; the retry then goes on to the game.
    IntEventSystem::Send(Event::TestServerChanged, std::string("test2"));
    PressBoardButton1();
    ASSERT_TRUE(RunToTheGame());
    EXPECT_TRUE(Logged("VantorManager::SelectServer name=test2"));
}

TEST_F(LobbyRequestTest, ADocumentWhoseLobbyAddressIsRefusedShowsItsBoardAndTheRetryTakesTheMendedOne) {
    // Plain http to a host that is not this machine would carry the player's token in the clear.
    auto& lobby = Server().Document()["servers"][0]["url"];
    const std::string address = lobby.get<std::string>();
    lobby = "http://lobby.example";
    Server().Publish();
    Launch();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::VantorDownloadFailed); }, kMaxFrames));
    EXPECT_GE(CountLog("lobby address refused in server:local"), 1);
    EXPECT_FALSE(Logged("HttpManager::SendRequest msg="));

    lobby = address;
    Server().Publish();
    PressBoardButton1();
    ASSERT_TRUE(RunToTheGame());
}

}  // namespace
}  // namespace bingo::testing
