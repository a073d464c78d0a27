#include "hub/GameBridge.h"

#include "core/BLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

GameAssemblySource& InstalledSource() {
    static GameAssemblySource source = nullptr;
    return source;
}

}  // namespace

void GameBridge::SetGameAssemblySource(GameAssemblySource source) {
    BINGO_MAIN_THREAD_ONLY("GameBridge");
    InstalledSource() = source;
}

std::any GameBridge::Call(const char* typeName, const char* method, std::vector<std::any> args) {
    // Every call into the game module comes through here.
    BINGO_MAIN_THREAD_ONLY("GameBridge");
    const GameAssemblySource source = InstalledSource();
    return CallStatic(source != nullptr ? source() : nullptr, typeName, method, std::move(args));
}

std::any GameBridge::CallStatic(IGameAssembly* assembly, const std::string& typeName,
                                const std::string& method, std::vector<std::any> args) {
    BINGO_MAIN_THREAD_ONLY("GameBridge");
    if (assembly == nullptr) {
        BLog::Warning("=====FunctionGame assemblyGame is null: typeName:" + typeName + " funcName:" + method);
        return {};
    }
    return assembly->Invoke(typeName, nullptr, method, args);
}

bool GameBridge::BoolAnswer(const std::any& answer, const char* method, bool fallback) {
    if (!answer.has_value()) return fallback;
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
    Call(kBridgeType, "SendGameEvent", {key, prams});
}

bool GameBridge::IsInLoginScene() {
    return BoolAnswer(Call(kBridgeType, "IsInLoginScene"), "IsInLoginScene", true);
}

void GameBridge::OnBindOrLoginSuccess(bool isBind) { Call(kBridgeType, "OnBindOrLoginSuccess", {isBind}); }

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

void GameBridge::RefreshWindowConsoleVersionText() { Call(kBridgeType, "RefreshWindowConsoleVersionText"); }

void GameBridge::LoginManRelease() { Call(kBridgeType, "LoginManRelease"); }

bool GameBridge::DebugConsoleIsPickedupInput(engine::GameObject* obj) {
    return BoolAnswer(Call(kConsoleDebuggerType, "IsPickedupInput", {obj}), "DebugConsoleIsPickedupInput",
                      true);
}

void GameBridge::VessaSetAudioSessionActive(bool /*active*/) {}

void GameBridge::ResetForTesting() { InstalledSource() = nullptr; }

}  // namespace bingo
