#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StartupFaults.h"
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
    EXPECT_GT(sdk, packages);
    EXPECT_FALSE(Board());
}

TEST_F(StartupTest, AFailedSdkStartShowsItsBoardAndItsRetryStartsTheSdkAgain) {
    Sdk().SetFailing(SdkOperation::Install, true);
    Launch();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::InitSdkFail); }));
    EXPECT_FALSE(Logged("TQSDK Inited"));
    Sdk().SetFailing(SdkOperation::Install, false);
    PressBoardButton1();
    ASSERT_TRUE(RunUntil([&] { return Logged("TQSDK Inited"); }));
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

}  // namespace
}  // namespace bingo::testing
