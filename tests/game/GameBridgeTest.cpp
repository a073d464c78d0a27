#include <gtest/gtest.h>

#include "hub/GameBridge.h"
#include "hub/IntEventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "startup/GameModuleMain.h"
#include "startup/GameModuleVendorBridge.h"
#include "tests/game/GameModuleFixture.h"
#include "tests/support/GameEntityTestAccess.h"
#include "ui/devpanel/DebugConsole.h"
#include "ui/devpanel/ViewLoginConfig.h"

namespace bingo {
namespace {

using testing::GameModuleFixture;

class GameBridgeTest : public GameModuleFixture {};

// Every operation with the texts it passes; the module logs each call it gets.
void CallEveryOperation(engine::GameObject& helper) {
    GameBridge::PlayDefaultBtnSound(false, "btn_close");
    GameBridge::LoginRetryDownload();
    GameBridge::EnterGameLocal();
    GameBridge::OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus::Authorized);
    // Covers three kinds of payload: none, a boolean and a 32-bit integer. The module logs them as
    // null, true and 3.
    GameBridge::SendGameEvent(GameEventEnum::GlobalMouseDown);
    GameBridge::SendGameEvent(GameEventEnum::TQLoginSuccess, true);
    GameBridge::SendGameEvent(GameEventEnum::GetCustomServiceNews, std::int32_t{3});
    GameBridge::OnBindOrLoginSuccess(true);
    GameBridge::ShowWaiting();
    GameBridge::HideWaiting();
    GameBridge::SetNotificationTitle("Notification Rewards");
    GameBridge::ClaimCommonReward("gold_100", "Notification Rewards", "notification");
    GameBridge::OnRemoveIOSAccountSuccess("q-42");
    GameBridge::OnRemoveIOSAccountError(tessaro::TQError(2700));
    GameBridge::OnAuthenticationSuccess(tessaro::TQAuthenticationData{{}, "a@b.c", "q-7"});
    GameBridge::OnAuthenticationError(tessaro::TQError(4001));
    GameBridge::RefreshWindowConsoleVersionText();
    GameBridge::LoginManRelease();
    GameBridge::VessaSetAudioSessionActive(true);
    // These two hold with and without a module, because the default and the module's answer are
    // both true. The callers check the log to learn which of the two answered.
    EXPECT_TRUE(GameBridge::IsInLoginScene());
    EXPECT_TRUE(GameBridge::DebugConsoleIsPickedupInput(&helper));
}

TEST_F(GameBridgeTest, BeforeTheModuleIsLoadedEachCallWarnsAndAnswersItsDefault) {
    engine::GameObject& helper = Engine().CreateObject("DebugConsoleInputHelper");
    CallEveryOperation(helper);
    // No value means that no module answered; a loaded module answers with an empty string, which
    // is a different result.
    EXPECT_EQ(GameBridge::GetLastRoundGameID(), std::nullopt);
    EXPECT_TRUE(
        Logged("=====FunctionGame assemblyGame is null: typeName:Game.AOTBridge funcName:IsInLoginScene"));
    EXPECT_TRUE(Logged(
        "=====FunctionGame assemblyGame is null: typeName:Game.GameEntry funcName:PlayDefaultBtnSound"));
    EXPECT_TRUE(
        Logged("=====FunctionGame assemblyGame is null: typeName:Game.WindowConsoleDebugger "
               "funcName:IsPickedupInput"));
    // Every operation but the one that calls nothing warned once.
    EXPECT_EQ(CountLogs("=====FunctionGame assemblyGame is null"), 21);
}

TEST_F(GameBridgeTest, EveryOperationReachesTheLoadedModuleWithItsArguments) {
    LoadModule();
    engine::GameObject& helper = Engine().CreateObject("DebugConsoleInputHelper");
    // Drops what the module logged while loading, so the next take holds the lines of these calls
    // alone.
    TakeGameLines();
    CallEveryOperation(helper);
    EXPECT_EQ(GameBridge::GetLastRoundGameID(), "");
    // Comparing the whole list fixes the order as well as the arguments. Enumerators cross as
    // numbers, such as 3 for GlobalMouseDown and 4 for Authorized, and the authentication data
    // shows up as its account id, "q-7".
    EXPECT_EQ(TakeGameLines(),
              (std::vector<std::string>{
                  "GameEntry.PlayDefaultBtnSound(false, btn_close)",
                  "GameEntry.LoginRetryDownload()",
                  "AOTBridge.EnterGameLocal()",
                  "AOTBridge.OnRequestIDFATrackingAuthorization(status 4)",
                  "AOTBridge.SendGameEvent(3, null)",
                  "AOTBridge.SendGameEvent(72, true)",
                  "AOTBridge.SendGameEvent(112, 3)",
                  "AOTBridge.OnBindOrLoginSuccess(true)",
                  "AOTBridge.ShowWaiting()",
                  "AOTBridge.HideWaiting()",
                  "AOTBridge.SetNotificationTitle(Notification Rewards)",
                  "AOTBridge.ClaimCommonReward(gold_100, Notification Rewards, notification)",
                  "AOTBridge.OnRemoveIOSAccountSuccess(q-42)",
                  "AOTBridge.OnRemoveIOSAccountError(error 2700)",
                  "AOTBridge.OnAuthenticationSuccess(account q-7)",
                  "AOTBridge.OnAuthenticationError(error 4001)",
                  "AOTBridge.RefreshWindowConsoleVersionText()",
                  "AOTBridge.LoginManRelease()",
                  "AOTBridge.IsInLoginScene()",
                  "WindowConsoleDebugger.IsPickedupInput(DebugConsoleInputHelper)",
                  "AOTBridge.GetLastRoundGameID()",
              }));
    EXPECT_EQ(CountLogs("=====FunctionGame assemblyGame is null"), 0);
}

TEST_F(GameBridgeTest, AMissingMemberOrABadArgumentIsAnErrorOfThatCall) {
    LoadModule();
    // The three failures are an unknown type, an unknown member of a known type, and arguments
    // that do not fit: PlayDefaultBtnSound takes a boolean and a text but gets one text.
    EXPECT_THROW(GameModuleMain::Instance().FunctionGame("Game.Missing", "Anything"), std::runtime_error);
    EXPECT_THROW(GameModuleMain::Instance().FunctionGame("Game.AOTBridge", "Missing"), std::runtime_error);
    EXPECT_THROW(
        GameModuleMain::Instance().FunctionGame("Game.GameEntry", "PlayDefaultBtnSound", {std::string("x")}),
        std::runtime_error);
    EXPECT_TRUE(GameBridge::IsInLoginScene()) << "the module still answers";
}

TEST_F(GameBridgeTest, TheSdkModulesCallsReachTheGameModuleThroughTheBridge) {
    // Made before the module is loaded and used again afterwards, so the bridge must not depend on
    // the module being there when it is constructed.
    GameModuleVendorBridge bridge;
    EXPECT_TRUE(bridge.IsInLoginScene()) << "no module yet";
    LoadModule();
    TakeGameLines();
    // The calls go through the base class, which is the interface the SDK side sees.
    VendorGameBridge& seam = bridge;
    // The SDK side has its own constant for this event. It has to arrive as 72, the number that
    // GameEventEnum::TQLoginSuccess gave above.
    seam.SendGameEvent(VendorGameBridge::TQLoginSuccess, false);
    seam.OnBindOrLoginSuccess(false);
    seam.OnRemoveIOSAccountSuccess("q-1");
    seam.OnRemoveIOSAccountError(tessaro::TQError(1));
    seam.OnAuthenticationSuccess(tessaro::TQAuthenticationData{{}, "", "q-2"});
    seam.OnAuthenticationError(tessaro::TQError(2));
    EXPECT_TRUE(seam.IsInLoginScene());
    EXPECT_EQ(TakeGameLines(),
              (std::vector<std::string>{
                  "AOTBridge.SendGameEvent(72, false)", "AOTBridge.OnBindOrLoginSuccess(false)",
                  "AOTBridge.OnRemoveIOSAccountSuccess(q-1)", "AOTBridge.OnRemoveIOSAccountError(error 1)",
                  "AOTBridge.OnAuthenticationSuccess(account q-2)",
                  "AOTBridge.OnAuthenticationError(error 2)", "AOTBridge.IsInLoginScene()"}));
}

// The console as the login window holds it: "btnLocal" and "btnConfig" under the console node.
class DebugConsoleTest : public GameBridgeTest {
protected:
    DebugConsoleTest() {
        // Starts hidden, so a test that finds the console active knows that ShowDebugConsole
        // turned it on.
        debug.SetActive(false);
        local.SetParent(&debug);
        config.SetParent(&debug);
        // Counts login events, which lets a test tell a login to the server from a direct entry
        // into the local game.
        IntEventSystem::Register(Event::LoginToServer,
                                 EventHandler::From([this](const std::any&) { ++loginToServer; }));
    }
    engine::ui::Button& Local() { return *local.GetComponent<engine::ui::Button>(); }

    engine::GameObject& debug = Engine().CreateObject("debug");
    engine::GameObject& group = Engine().CreateObject("btnGroups");
    engine::GameObject& local = MakeButton("btnLocal");
    engine::GameObject& config = MakeButton("btnConfig");
    int loginToServer = 0;

private:
    // Called from member initializers while the fixture is still being constructed. It relies on
    // the engine of the base class alone and must not use members declared after its callers. The
    // engine owns the object; the fixture keeps a reference.
    engine::GameObject& MakeButton(const char* name) {
        engine::GameObject& object = Engine().CreateObject(name);
        object.AddComponent<engine::ui::Button>();
        return object;
    }
};

TEST_F(DebugConsoleTest, OutsideDeveloperBuildsTheConsoleStaysHiddenAndUnwired) {
    GameEntityTestAccess::SetDev(false);
    DebugConsole::ShowDebugConsole(&debug, &group);
    EXPECT_FALSE(debug.ActiveSelf());
    EXPECT_EQ(Local().onClick.RuntimeCount(), 0U);
    GameEntityTestAccess::SetDev(true);
    DebugConsole::ShowDebugConsole(&debug, nullptr);
    DebugConsole::ShowDebugConsole(nullptr, &group);
    EXPECT_FALSE(debug.ActiveSelf());
}

TEST_F(DebugConsoleTest, TheLocalButtonLogsInToTheServerOnceEvenWhenWiredAgain) {
    GameEntityTestAccess::SetDev(true);
    DebugConsole::ShowDebugConsole(&debug, &group);
    DebugConsole::ShowDebugConsole(&debug, &group);  // the login screen shown again
    EXPECT_TRUE(debug.ActiveSelf());
    Local().Click();
    EXPECT_EQ(loginToServer, 1);
    EXPECT_FALSE(debug.ActiveSelf());
    EXPECT_FALSE(group.ActiveSelf());
}

TEST_F(DebugConsoleTest, WithTheSimulatedServerTheLocalButtonEntersTheLocalGame) {
    LoadModule();
    GameEntityTestAccess::SetDev(true);
    GameEntity::SetIsSimServer(true);
    DebugConsole::ShowDebugConsole(&debug, &group);
    TakeGameLines();
    Local().Click();
    EXPECT_EQ(TakeGameLines(), std::vector<std::string>{"AOTBridge.EnterGameLocal()"});
    EXPECT_EQ(loginToServer, 0);
    EXPECT_TRUE(debug.ActiveSelf());
}

TEST_F(DebugConsoleTest, TheConfigButtonOpensOneDeveloperPanelUnderTheConsole) {
    const std::string panelTemplate = ReadFile(
        std::string(BINGO_DATA_DIR) + "/packages/ResPkg/assets/novice/login/prefab/view_login_config.json");
    Pack("ConfPkg", "1", {{"conf", {"conf"}, {{"conf/table", "conf v1"}}}});
    Pack("ResPkg", "1", {{"login", {"login"}, {{"novice/login/prefab/view_login_config", panelTemplate}}}});
    WriteBuiltin("data/server_list_config.json", R"({"ServerList": ["test1"]})");
    InitPackagesSucceeded();
    GameEntityTestAccess::SetDev(true);
    DebugConsole::ShowDebugConsole(&debug, &group);
    engine::ui::Button& configButton = *config.GetComponent<engine::ui::Button>();
    configButton.Click();
    const std::shared_ptr<ViewLoginConfig> panel = DebugConsole::ViewConfig();
    ASSERT_TRUE(panel);
    ASSERT_NE(panel->Transform(), nullptr) << ::testing::PrintToString(logs);
    EXPECT_EQ(panel->Transform()->Parent(), &debug);
    panel->Transform()->SetActive(false);
    configButton.Click();
    EXPECT_EQ(DebugConsole::ViewConfig(), panel) << "shown again, not made again";
    EXPECT_TRUE(panel->Transform()->ActiveSelf());

    Engine().DestroyImmediate(*panel->Transform());
    configButton.Click();
    ASSERT_NE(DebugConsole::ViewConfig(), panel);
    EXPECT_NE(DebugConsole::ViewConfig()->Transform(), nullptr);
}

}  // namespace
}  // namespace bingo
