#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/GameEventEnum.h"
#include "hub/IGameAssembly.h"

namespace engine {
class GameObject;
}

// What some operations hand on to the module from the SDK.
namespace tessaro {
class TQError;
struct TQAuthenticationData;
enum class TQIDFAAuthorizationStatus : std::int32_t;
}  // namespace tessaro

namespace bingo {

// The one way the shell calls into the game module: each operation names a type and a static method
// of the module as text and calls it in the module that the game-module host installed. Before the
// module is loaded a call logs a warning and answers the operation's default; a missing type or
// method, or an error thrown by the module, reaches the caller. Main thread only.
//
// The operations that carry the SDK's records are defined in the start-up, which knows those records
// (startup/GameBridgeSdkRecords.cpp).
class GameBridge {
public:
    static constexpr const char* kGameEntryType = "Game.GameEntry";
    static constexpr const char* kBridgeType = "Game.AOTBridge";
    static constexpr const char* kConsoleDebuggerType = "Game.WindowConsoleDebugger";

    static void PlayDefaultBtnSound(bool playDefaultBtnSound, const std::string& soundOnClick);
    static void LoginRetryDownload();
    static void EnterGameLocal();
    static void OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus status);
    static void SendGameEvent(std::int32_t key, const std::any& prams = {});
    static void SendGameEvent(GameEventEnum key, const std::any& prams = {}) {
        SendGameEvent(static_cast<std::int32_t>(key), prams);
    }
    // True when the module gives no bool answer (none loaded yet).
    static bool IsInLoginScene();
    static void OnBindOrLoginSuccess(bool isBind);
    // The module's answer when it is text, else none.
    static std::optional<std::string> GetLastRoundGameID();
    static void ShowWaiting();
    static void HideWaiting();
    static void SetNotificationTitle(const std::string& title);
    static void ClaimCommonReward(const std::string& key, const std::string& title, const std::string& type);
    static void OnRemoveIOSAccountSuccess(const std::string& qpid);
    static void OnRemoveIOSAccountError(const tessaro::TQError& error);
    static void OnAuthenticationSuccess(const tessaro::TQAuthenticationData& data);
    static void OnAuthenticationError(const tessaro::TQError& error);
    static void RefreshWindowConsoleVersionText();
    static void LoginManRelease();
    // Whether the debug console's input helper on `obj` attaches itself; true when the module gives
    // no bool answer.
    static bool DebugConsoleIsPickedupInput(engine::GameObject* obj);
    static void VessaSetAudioSessionActive(bool active);

    // Where the operations find the loaded module; the game-module host installs it once it loaded
    // the module.
    static void SetGameAssemblySource(GameAssemblySource source);
    // Calls the static method `method` of `typeName` in `assembly`; with no assembly it logs a
    // warning and answers none.
    static std::any CallStatic(IGameAssembly* assembly, const std::string& typeName,
                               const std::string& method, std::vector<std::any> args);

    static void ResetForTesting();

private:
    static std::any Call(const char* typeName, const char* method, std::vector<std::any> args = {});
    // The module's bool answer; `fallback` for none, and with a warning for an answer of another type.
    static bool BoolAnswer(const std::any& answer, const char* method, bool fallback);
};

}  // namespace bingo
