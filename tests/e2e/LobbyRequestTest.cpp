#include <string>

#include <gtest/gtest.h>

#include "shell/GameEntity.h"
#include "tests/e2e/StartupFixture.h"

namespace bingo::testing {
namespace {

constexpr const char* kSystemsInitSuccess = "GameEntity::OnSystemsInitSuccess";
constexpr int kMaxFrames = 6000;

// Where the start-up's lobby request goes.
class LobbyRequestTest : public StartupFixture {
protected:
    // A start as `bingo-shell --dev` makes it.
    void LaunchDeveloperBuild() {
        GameEntity::SetDeveloperBuild(true);
        Launch();
    }
    bool RunToTheGame() {
        return RunUntil([&] { return Logged(kSystemsInitSuccess); }, kMaxFrames);
    }
};

TEST_F(LobbyRequestTest, ADeveloperBuildGoesToTheDefaultTestServerOfTheEmbeddedDocument) {
    LaunchDeveloperBuild();
    ASSERT_TRUE(RunToTheGame()) << Screens();
    EXPECT_TRUE(Logged("VantorManager::SelectServer name=test1"));
    EXPECT_TRUE(Logged("Entry::OnVantorMatched"));
    EXPECT_FALSE(Board());
}

}  // namespace
}  // namespace bingo::testing
