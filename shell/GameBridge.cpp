/*
 * Carries the shell's calls into the game module and wires the debug console. The forwarding
 * methods pack their arguments into `std::any` values and go through `Call`, which names the
 * target type and method as text; answers come back as `std::any` and are unpacked with a
 * fallback. The console methods work on engine objects instead and share one configuration view,
 * kept in a static slot between openings.
 */
#include "shell/GameBridge.h"

#include "core/BLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Button.h"
#include "shell/DebugConsoleWiring.h"
#include "shell/GameEntity.h"
#include "shell/GameModuleMain.h"
#include "shell/IntEventSystem.h"
#include "ui/devpanel/ViewLoginConfig.h"

namespace bingo {

namespace {

// Returns a reference so that `OpenViewConfig` can fill the slot and `ResetForTesting` can empty
// it.
std::shared_ptr<ViewLoginConfig>& ViewConfigSlot() {
    static std::shared_ptr<ViewLoginConfig> _viewConfig;
    return _viewConfig;
}

// A missing child and a child without a button end alike: a warning and null, on which the caller
// leaves that button unwired.
engine::ui::Button* ButtonUnder(engine::GameObject& debug, const char* name) {
    engine::GameObject* child = debug.FindChild(name);
    engine::ui::Button* button = child != nullptr ? child->GetComponent<engine::ui::Button>() : nullptr;
    if (button == nullptr) BLog::Warning(std::string("ShowDebugConsole: the console has no button ") + name);
    return button;
}

}  // namespace

// Names, argument order and argument types are not checked by the compiler, so a change here needs
// the matching change in the game module.
std::any GameBridge::Call(const char* typeName, const char* method, std::vector<std::any> args) {
    // Every call into the game module comes through here.
    BINGO_MAIN_THREAD_ONLY("GameBridge");
    return GameModuleMain::Instance().FunctionGame(typeName, method, std::move(args));
}

bool GameBridge::BoolAnswer(const std::any& answer, const char* method, bool fallback) {
    if (!answer.has_value()) return fallback;
    // The cast needs the exact type: an `int` of 1 is not a `bool`, so it logs the warning and
    // gives the fallback.
    if (const bool* value = std::any_cast<bool>(&answer)) return *value;
    BLog::Warning(std::string("GameBridge.") + method + ": the game module's answer is not a bool");
    return fallback;
}

void GameBridge::PlayDefaultBtnSound(bool playDefaultBtnSound, const std::string& soundOnClick) {
    Call(kGameEntryType, "PlayDefaultBtnSound", {playDefaultBtnSound, soundOnClick});
}

void GameBridge::LoginRetryDownload() { Call(kGameEntryType, "LoginRetryDownload"); }

void GameBridge::EnterGameLocal() { Call(kBridgeType, "EnterGameLocal"); }

void GameBridge::OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus status) {
    Call(kBridgeType, "OnRequestIDFATrackingAuthorization", {status});
}

void GameBridge::SendGameEvent(std::int32_t key, const std::any& prams) {
    // `prams` is already a `std::any` and is copied as such, not wrapped in a second one.
    Call(kBridgeType, "SendGameEvent", {key, prams});
}

bool GameBridge::IsInLoginScene() {
    // Without a usable answer, the login scene is assumed.
    return BoolAnswer(Call(kBridgeType, "IsInLoginScene"), "IsInLoginScene", true);
}

void GameBridge::OnBindOrLoginSuccess(bool isBind) { Call(kBridgeType, "OnBindOrLoginSuccess", {isBind}); }

// An empty or non-string answer gives `nullopt` without a warning; an empty string still counts as
// an answer.
std::optional<std::string> GameBridge::GetLastRoundGameID() {
    const std::any answer = Call(kBridgeType, "GetLastRoundGameID");
    if (const auto* text = std::any_cast<std::string>(&answer)) return *text;
    return std::nullopt;
}

void GameBridge::ShowWaiting() { Call(kBridgeType, "ShowWaiting"); }

void GameBridge::HideWaiting() { Call(kBridgeType, "HideWaiting"); }

void GameBridge::SetNotificationTitle(const std::string& title) {
    Call(kBridgeType, "SetNotificationTitle", {title});
}

void GameBridge::ClaimCommonReward(const std::string& key, const std::string& title,
                                   const std::string& type) {
    Call(kBridgeType, "ClaimCommonReward", {key, title, type});
}

void GameBridge::OnRemoveIOSAccountSuccess(const std::string& qpid) {
    Call(kBridgeType, "OnRemoveIOSAccountSuccess", {qpid});
}

void GameBridge::OnRemoveIOSAccountError(const tessaro::TQError& error) {
    Call(kBridgeType, "OnRemoveIOSAccountError", {error});
}

void GameBridge::OnAuthenticationSuccess(const tessaro::TQAuthenticationData& data) {
    Call(kBridgeType, "OnAuthenticationSuccess", {data});
}

void GameBridge::OnAuthenticationError(const tessaro::TQError& error) {
    Call(kBridgeType, "OnAuthenticationError", {error});
}

void GameBridge::RefreshWindowConsoleVersionText() { Call(kBridgeType, "RefreshWindowConsoleVersionText"); }

void GameBridge::LoginManRelease() { Call(kBridgeType, "LoginManRelease"); }

bool GameBridge::DebugConsoleIsPickedupInput(engine::GameObject* obj) {
    // `obj` travels as an `engine::GameObject*`, the type the receiver must cast to. Without a
    // usable answer the input counts as picked up.
    return BoolAnswer(Call(kConsoleDebuggerType, "IsPickedupInput", {obj}), "DebugConsoleIsPickedupInput",
                      true);
}

void GameBridge::VessaSetAudioSessionActive(bool /*active*/) {}

void GameBridge::ShowDebugConsole(engine::GameObject* debug, engine::GameObject* btnGroups) {
    BINGO_MAIN_THREAD_ONLY("GameBridge");
    if (!GameEntity::Dev() || debug == nullptr || btnGroups == nullptr) return;
    DebugConsoleWiring& wiring = debug->GetOrAddComponent<DebugConsoleWiring>();
    // The component may remain from an earlier call; clearing it first keeps a second showing from
    // adding its handlers to the old ones.
    wiring.Clear();
    // The click handlers can run long after this call, so they hold weak handles and look the
    // objects up again.
    engine::Weak<engine::GameObject> debugHandle(debug);
    engine::Weak<engine::GameObject> groupHandle(btnGroups);
    if (engine::ui::Button* local = ButtonUnder(*debug, "btnLocal")) {
        wiring.Wire(*local, [debugHandle, groupHandle] {
            // With the simulated server the console and the button group stay as they are; the
            // other path hides both after sending the event.
            if (GameEntity::IsSimServer()) {
                EnterGameLocal();
                return;
            }
            IntEventSystem::Send(Event::LoginToServer);
            if (engine::GameObject* group = groupHandle.Get()) group->SetActive(false);
            if (engine::GameObject* console = debugHandle.Get()) console->SetActive(false);
        });
    }
    if (engine::ui::Button* config = ButtonUnder(*debug, "btnConfig")) {
        wiring.Wire(*config, [debugHandle] {
            if (engine::GameObject* console = debugHandle.Get()) OpenViewConfig(*console);
        });
    }
    debug->SetActive(true);
}

void GameBridge::OpenViewConfig(engine::GameObject& debug) {
    std::shared_ptr<ViewLoginConfig>& view = ViewConfigSlot();
    // The kept view is shown again while it still has its object; once that is gone, a new view
    // takes over the slot.
    if (view && view->Transform() != nullptr) {
        view->Transform()->SetActive(true);
        return;
    }
    view = ViewBase::Create<ViewLoginConfig>(std::string(kViewLoginConfigTemplate));
    if (engine::GameObject* root = view->Transform()) root->SetParent(&debug);
}

// Null until the configuration has been opened once; the caller shares ownership of the view.
std::shared_ptr<ViewLoginConfig> GameBridge::ViewConfig() { return ViewConfigSlot(); }

void GameBridge::ResetForTesting() { ViewConfigSlot().reset(); }

}  // namespace bingo
