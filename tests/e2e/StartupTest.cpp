#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StartupFaults.h"
#include "hub/GameEntity.h"
#include "tests/e2e/StartupFixture.h"

namespace bingo::testing {
namespace {

class StartupTest : public StartupFixture {};

TEST_F(StartupTest, TheSdkStartsOnceThePackagesAreReady) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Logged("TQSDK Inited"); }));
    const int packages = IndexOf("PackageManager::InitPackages");
    const int sdk = IndexOf("Entry::InitializeSDK");
    ASSERT_GE(packages, 0);
    // IndexOf gives -1 for a missing line. As the packages line is known to exist, a greater index
    // proves both that the SDK line is there and that it came later.
    EXPECT_GT(sdk, packages);
    EXPECT_FALSE(Board());
}

TEST_F(StartupTest, AFailedSdkStartShowsItsBoardAndItsRetryStartsTheSdkAgain) {
    Sdk().SetFailing(SdkOperation::Install, true);
    Launch();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::InitSdkFail); }));
    EXPECT_FALSE(Logged("TQSDK Inited"));
    // The failure is a switch that stays on until it is turned off here; left on, it would fail
    // the retry too.
    Sdk().SetFailing(SdkOperation::Install, false);
    PressBoardButton1();
    ASSERT_TRUE(RunUntil([&] { return Logged("TQSDK Inited"); }));
    // Each attempt logs one line, so two means the failed start and one retry.
    EXPECT_EQ(LinesStartingWith("Entry::InitializeSDK").size(), 2U);
}

TEST_F(StartupTest, PackagesThatCannotBePreparedShowTheirBoardAndItsRetryGoesOn) {
    app::StartupFaults::Apply("packages", Server(), "");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::InitAssetsPackageFail); }));
    EXPECT_FALSE(Logged("Entry::InitializeSDK"));
    Server().Server().Faults().Clear();
    PressBoardButton1();
    ASSERT_TRUE(RunUntil([&] { return Logged("TQSDK Inited"); }));
}

TEST_F(StartupTest, TheSplashThenTheLoginWindowLeadToTheChosenServer) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Logged("VantorManager::SelectServer name="); }));
    // 0, 0.1, 0.3, then 0.7 and 0.9, or 0.9 alone when the SDK answered inside the package routine.
    std::vector<std::string> splash = LinesStartingWith("Loading::SetProgress value=");
    const std::vector<std::string> early{"Loading::SetProgress value=0", "Loading::SetProgress value=0.1",
                                         "Loading::SetProgress value=0.3"};
    // Guards the range of three and the index 3 used below.
    ASSERT_GE(splash.size(), 4U);
    EXPECT_EQ(std::vector<std::string>(splash.begin(), splash.begin() + 3), early);
    EXPECT_EQ(splash.back(), "Loading::SetProgress value=0.9");
    // Five lines end in 0.7 and 0.9. With four, the fourth is the 0.9 just checked, so the 0.7 may
    // be absent.
    EXPECT_TRUE(splash.size() == 4U || splash[3] == "Loading::SetProgress value=0.7");
    EXPECT_GT(IndexOf("Show login"), IndexOf("Loading::SetProgress value=0.9"));
    // The program's version is the application's with ".1" added, so "2.0" would become "2.0.1".
    EXPECT_EQ(GameEntity::Version(), Engine().GetApplication().version + ".1");
    // Screens keeps what was shown since the launch, so the login window is found even if it has
    // closed by now.
    EXPECT_NE(Screens().find("window_login_festival(Clone)"), std::string::npos);
    EXPECT_FALSE(Board());
}

TEST_F(StartupTest, TheSplashBackgroundShowsFromTheFirstScreenUntilTheLoadingScreenTakesOver) {
    constexpr const char* kShown = "track before login Request BgSplash_Show";
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Logged("Loading::SetProgress value=0.1"); }));
    RunFrames(1);
    EXPECT_EQ(CountLog(kShown), 1);
    EXPECT_LT(IndexOf(kShown), IndexOf("Loading::SetProgress value=0"));
    const std::string screens = Screens();
    const std::size_t secondScreen = screens.find("--- screen", 1);
    EXPECT_LT(screens.find("bgSplash"), secondScreen) << screens;
    const std::size_t firstProgress = screens.find("\"login_progress_bar\" fill 0.10");
    ASSERT_NE(firstProgress, std::string::npos) << screens;
    EXPECT_LT(screens.rfind("bgSplash"), screens.rfind("--- screen", firstProgress)) << screens;
}

TEST_F(StartupTest, ADocumentThatCannotBeFetchedShowsItsBoardAndItsRetryFetchesItAgain) {
    app::StartupFaults::Apply("document", Server(), "");
    Launch();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::VantorDownloadFailed); }));
    EXPECT_FALSE(Logged("VantorManager::SelectServer name="));
    Server().Server().Faults().Clear();
    PressBoardButton1();
    ASSERT_TRUE(RunUntil([&] { return Logged("VantorManager::SelectServer name="); }));
}

}  // namespace
}  // namespace bingo::testing
