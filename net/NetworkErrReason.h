/*
 * Holds fixed reason texts as compile-time string views, so that code which sets a reason and code
 * which tests it can share one spelling. The views refer to string literals and so stay valid for
 * the whole run.
 */
#pragma once

#include <string_view>

namespace bingo {

// Texts of network failure reasons, offered to the game module (the shell reads none of them).
struct NetworkErrReason {
    // String views compare character by character: a changed letter, space or capital no longer
    // equals the same reason written out elsewhere.
    static constexpr std::string_view CheckUpdateInMaintainence = "in maintainence";
    static constexpr std::string_view RetryReachMaxTimes = "retry reachmax";
    static constexpr std::string_view Kickout = "conflict jwt";
    static constexpr std::string_view SeqError = "sequence id check failed";
    static constexpr std::string_view SeqError2 = "failed get seq id";
    static constexpr std::string_view NeedAuthorizePrefix = "need authorize first";
    static constexpr std::string_view HandshakeFail = "handshake fail";
    static constexpr std::string_view AuthorizeFail = "authorize fail";
    static constexpr std::string_view LoginSessionFail = "login session fail";
    static constexpr std::string_view RoomNotFound = "room not found";
    static constexpr std::string_view ErrorResponse = "error resp";
    static constexpr std::string_view RVLocalCallBallOver10 = "rvcallballover10";
    static constexpr std::string_view RoomNotExist = "room not exist";
    static constexpr std::string_view VantorNoServerSelected = "vantor no server selected";
    static constexpr std::string_view BuyCardNoCoin = "buy card no coin";
    static constexpr std::string_view TqAccountError1207 = "tq account error 1207";
    static constexpr std::string_view ServerOffline = "server offline";
};

}  // namespace bingo
