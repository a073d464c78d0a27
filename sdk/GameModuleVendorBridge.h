#pragma once

#include "sdk/VendorGameBridge.h"

namespace bingo {

// The SDK module's calls into the loaded game module, through the game-module bridge ("Game.AOTBridge").
// The start-up installs it with `VendorMan::SetGameBridge` once the game module is loaded.
class GameModuleVendorBridge final : public VendorGameBridge {
public:
    void SendGameEvent(std::int32_t key, const std::any& payload) override;
    bool IsInLoginScene() override;
    void OnBindOrLoginSuccess(bool isBind) override;
    void OnRemoveIOSAccountSuccess(const std::string& qpid) override;
    void OnRemoveIOSAccountError(const tessaro::TQError& error) override;
    void OnAuthenticationSuccess(const tessaro::TQAuthenticationData& data) override;
    void OnAuthenticationError(const tessaro::TQError& error) override;
    void SetNotificationTitle(const std::string& title) override;
    void ClaimCommonReward(const std::string& reward, const std::string& title, const std::string& source) override;
    std::optional<std::string> GetLastRoundGameID() override;
    void OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus status) override;
};

}  // namespace bingo
