/*
 * Sends vendor callbacks through GameModuleVendorBridge into the loaded sample module and reads
 * back the calls it logged. The module must be loaded before the first callback.
 */
#include <gtest/gtest.h>

#include "sdk/VendorMan.h"
#include "startup/GameModuleVendorBridge.h"
#include "tests/game/GameModuleFixture.h"

namespace bingo {
namespace {

class GameModuleVendorBridgeTest : public testing::GameModuleFixture {};

TEST_F(GameModuleVendorBridgeTest, PlayerServicesReachTheSampleModule) {
    LoadModule();
    VendorMan vendor;
    vendor.SetGameBridge(std::make_unique<GameModuleVendorBridge>());
    TakeGameLines();

    vendor.OnGetUserDataSuccess(tessaro::TQSocialUser{"sns-1", "", "Sim", "", "sim@example.com", ""});
    vendor.OnSurveySubmitSuccess("thanks");
    vendor.OnSurveySubmitFail(tessaro::TQError(1));
    vendor.qpDidReceiveUnreadMessagesCount(3);
    vendor.OnReceiveNotificationMessage("fcm", 1, R"({"reward": "gold_100"})");
    // By GameEventEnum, 74 is FBUserGot, 76 is TQSurveyFinish and 112 is GetCustomServiceNews.
    // Both survey outcomes share id 76 and differ only in the flag; the count 3 travels as the
    // payload, and the reward is taken from the notification's JSON.
    EXPECT_EQ(TakeGameLines(),
              (std::vector<std::string>{
                  "AOTBridge.SendGameEvent(74, null)",
                  "AOTBridge.SendGameEvent(76, true)",
                  "AOTBridge.SendGameEvent(76, false)",
                  "AOTBridge.SendGameEvent(112, 3)",
                  "AOTBridge.SetNotificationTitle(Notification Rewards)",
                  "AOTBridge.ClaimCommonReward(gold_100, Notification Rewards, notification)",
              }));
    VendorMan::ResetForTesting();
}

}  // namespace
}  // namespace bingo
