/*
 * Forwards each call to the GameBridge function of the same name, with arguments and results
 * passed through unchanged. The class keeps no state and adds no checks or error handling, so
 * whatever GameBridge throws reaches the caller. A new method in the interface needs its forwarder
 * here too.
 */
#include "sdk/GameModuleVendorBridge.h"

#include "shell/GameBridge.h"

namespace bingo {

// The payload goes on as it is; its type is not checked against the key here.
void GameModuleVendorBridge::SendGameEvent(std::int32_t key, const std::any& payload) {
    GameBridge::SendGameEvent(key, payload);
}
bool GameModuleVendorBridge::IsInLoginScene() { return GameBridge::IsInLoginScene(); }
void GameModuleVendorBridge::OnBindOrLoginSuccess(bool isBind) { GameBridge::OnBindOrLoginSuccess(isBind); }
void GameModuleVendorBridge::OnRemoveIOSAccountSuccess(const std::string& qpid) {
    GameBridge::OnRemoveIOSAccountSuccess(qpid);
}
void GameModuleVendorBridge::OnRemoveIOSAccountError(const tessaro::TQError& error) {
    GameBridge::OnRemoveIOSAccountError(error);
}
void GameModuleVendorBridge::OnAuthenticationSuccess(const tessaro::TQAuthenticationData& data) {
    GameBridge::OnAuthenticationSuccess(data);
}
void GameModuleVendorBridge::OnAuthenticationError(const tessaro::TQError& error) {
    GameBridge::OnAuthenticationError(error);
}
void GameModuleVendorBridge::SetNotificationTitle(const std::string& title) { GameBridge::SetNotificationTitle(title); }
void GameModuleVendorBridge::ClaimCommonReward(const std::string& reward, const std::string& title,
                                               const std::string& source) {
    GameBridge::ClaimCommonReward(reward, title, source);
}
// An empty optional is passed on, not replaced by an empty string.
std::optional<std::string> GameModuleVendorBridge::GetLastRoundGameID() { return GameBridge::GetLastRoundGameID(); }
void GameModuleVendorBridge::OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus status) {
    GameBridge::OnRequestIDFATrackingAuthorization(status);
}

}  // namespace bingo
