/*
 * Adapts the virtual `VendorGameBridge` interface to the static functions of `GameBridge`: each
 * override hands its arguments on unchanged and returns whatever comes back. The object holds no
 * state, so what a call does depends only on the module that `GameBridge` finds at that moment.
 */
#pragma once

#include "hub/GameBridge.h"
#include "sdk/VendorGameBridge.h"

namespace bingo {

// The SDK module's calls into the game module, made through `GameBridge`: install it with
// `VendorMan::SetGameBridge`. Before the module is loaded each call answers `GameBridge`'s default.
class GameModuleVendorBridge final : public VendorGameBridge {
public:
    // The payload is forwarded without looking at its type, so the sender and the receiver must
    // agree on what the `std::any` holds for each key.
    void SendGameEvent(std::int32_t key, const std::any& payload) override {
        GameBridge::SendGameEvent(key, payload);
    }
    bool IsInLoginScene() override { return GameBridge::IsInLoginScene(); }
    void OnBindOrLoginSuccess(bool isBind) override { GameBridge::OnBindOrLoginSuccess(isBind); }
    void OnRemoveIOSAccountSuccess(const std::string& qpid) override {
        GameBridge::OnRemoveIOSAccountSuccess(qpid);
    }
    void OnRemoveIOSAccountError(const tessaro::TQError& error) override {
        GameBridge::OnRemoveIOSAccountError(error);
    }
    void OnAuthenticationSuccess(const tessaro::TQAuthenticationData& data) override {
        GameBridge::OnAuthenticationSuccess(data);
    }
    void OnAuthenticationError(const tessaro::TQError& error) override {
        GameBridge::OnAuthenticationError(error);
    }
    void SetNotificationTitle(const std::string& title) override { GameBridge::SetNotificationTitle(title); }
    void ClaimCommonReward(const std::string& reward, const std::string& title,
                           const std::string& source) override {
        GameBridge::ClaimCommonReward(reward, title, source);
    }
    // An empty optional is passed on as it is; the caller has to test it before reading the ID.
    std::optional<std::string> GetLastRoundGameID() override { return GameBridge::GetLastRoundGameID(); }
    void OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus status) override {
        GameBridge::OnRequestIDFATrackingAuthorization(status);
    }
};

}  // namespace bingo
