#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/TQAuthenticationData.h"
#include "sdk/TQError.h"
#include "sdk/TQTypes.h"

namespace bingo {

// The calls the SDK module makes into the game module. The game-module host's bridge takes this
// place; this base answers as the shell does while no game module is loaded: the login scene is
// showing, and every other call goes nowhere.
class VendorGameBridge {
public:
    // The game module's event ids that the SDK module sends.
    static constexpr std::int32_t TQLoginSuccess = 72;         // bool: the login replaced an expired session
    static constexpr std::int32_t TQLogoutSuccess = 73;        // none
    static constexpr std::int32_t FBUserGot = 74;              // none
    static constexpr std::int32_t TQSurveyFinish = 76;         // bool: the survey was submitted
    static constexpr std::int32_t GetCustomServiceNews = 112;  // int32: unread help-desk messages

    virtual ~VendorGameBridge() = default;
    virtual void SendGameEvent(std::int32_t /*key*/, const std::any& /*payload*/) {}
    virtual bool IsInLoginScene() { return true; }
    virtual void OnBindOrLoginSuccess(bool /*isBind*/) {}
    virtual void OnRemoveIOSAccountSuccess(const std::string& /*qpid*/) {}
    virtual void OnRemoveIOSAccountError(const tessaro::TQError& /*error*/) {}
    virtual void OnAuthenticationSuccess(const tessaro::TQAuthenticationData& /*data*/) {}
    virtual void OnAuthenticationError(const tessaro::TQError& /*error*/) {}
    virtual void SetNotificationTitle(const std::string& /*title*/) {}
    // Hands a reward id from a push message to the game module, which has the server decide on it.
    virtual void ClaimCommonReward(const std::string& /*reward*/, const std::string& /*title*/,
                                   const std::string& /*source*/) {}
    // None when the game module gives no text.
    virtual std::optional<std::string> GetLastRoundGameID() { return std::nullopt; }
    virtual void OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus /*status*/) {}
};

}  // namespace bingo
