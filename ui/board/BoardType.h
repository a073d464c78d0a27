/*
 * Defines the kinds of message board from a single list of names and numbers. The list is a macro
 * that takes another macro and applies it to each row, so the enum below and the name table behind
 * `ToString` come from the same rows and cannot drift apart. The type is the key by which the
 * board data is searched, and the board window also uses it to choose tracking values and
 * replacement texts. Its number is what the window sends to analytics.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/EnumNames.h"

// Add a kind by adding one row with an unused number; the enum and its name text follow from it.
// Numbers need not be consecutive: 11 is followed by 13 and 64 by 66, so a number cannot serve as
// an index into the rows. Renaming a member also changes the text that `ToString` returns. The
// value 0 is what a default-made `BoardInfo` has as its type. Each row except the last ends in a
// backslash, which joins the rows into one line, so a `//` comment inside the list would swallow
// the rows after it.
#define BINGO_BOARD_TYPE_MEMBERS(X)              \
    X(HttpDNSError, 0)                           \
    X(SystemMaintenance, 1)                      \
    X(DifferentDevicesToLogin, 2)                \
    X(SeqCheckFailed, 3)                         \
    X(FailedToGetSeq, 4)                         \
    X(DeepLinkRewardReceived, 5)                 \
    X(DeepLinkRewardOver, 6)                     \
    X(FacebookRewardFailed, 7)                   \
    X(DeleteAccountFailed, 8)                    \
    X(BuyCardNoCoin, 9)                          \
    X(ErrorResponse, 10)                         \
    X(DownloadActivityFailed, 11)                \
    X(LoginSessionFail, 13)                      \
    X(VantorDownloadFailed, 14)                  \
    X(TqAccountError, 15)                        \
    X(InitShopError, 16)                         \
    X(LobbyOffLine, 17)                          \
    X(JoinRoomTcpOffLine, 18)                    \
    X(BingoBeforeNotBuyCardOffLine, 19)          \
    X(BingoBeforeHaveCardOffLinePingSuccess, 20) \
    X(BingoBeforeHaveCardOffLinePingFailed, 21)  \
    X(BingoBeforeHaveCardOffLineCallBall10, 22)  \
    X(BingoOffLine, 23)                          \
    X(LoginOffLine, 24)                          \
    X(BingoOverConnectForRefund, 25)             \
    X(RoomDestroy, 27)                           \
    X(RoundOverTcpOffLineForRefund, 28)          \
    X(MiniGame, 31)                              \
    X(LobbyRewardHttpOffLine, 33)                \
    X(DNSErrorPingSuccess, 34)                   \
    X(RetryMaxCountPingSuccess, 35)              \
    X(DNSErrorPingFailed, 36)                    \
    X(RetryMaxCountPingFailed, 37)               \
    X(Common, 38)                                \
    X(RoundOverHttpOffLineForRefund, 40)         \
    X(BuyCardHttpOffLine, 43)                    \
    X(LastRoundReward, 44)                       \
    X(TcpDNSError, 45)                           \
    X(JoinRoomHttpOffLine, 46)                   \
    X(Refund, 47)                                \
    X(LoginTokenFail, 48)                        \
    X(ServerOffline, 50)                         \
    X(Min5BackLobby, 51)                         \
    X(LoginTokenTimeOut, 52)                     \
    X(ForceUpdateIOS, 53)                        \
    X(ForceUpdateAndroid, 54)                    \
    X(VantorReqSendFailPingSuccess, 55)          \
    X(VantorReqSendFailPingFail, 56)             \
    X(VersionIsLowIOS, 57)                       \
    X(VersionIsLowAndroid, 58)                   \
    X(HttpFailedError, 59)                       \
    X(InitAssetsPackageFail, 60)                 \
    X(InitSdkFail, 61)                           \
    X(UpdateManifest, 62)                        \
    X(FirstUpdateDownloadFail, 63)               \
    X(SecondUpdateDownloadFail, 64)              \
    X(VantorRespFail, 66)                        \
    X(ForceDownloadFail, 67)                     \
    X(SystemMaintenance_ingame, 68)              \
    X(LateUpdateConfPackageFail, 69)             \
    X(LateUpdateConfDownloadFail, 70)            \
    X(Custom, 9999)

namespace bingo {

// The kind of a message board. The numbers are stored in the board data, so they never change;
// `Custom` is only set by definitions built in code.
enum class BoardType : std::int32_t { BINGO_BOARD_TYPE_MEMBERS(BINGO_ENUM_MEMBER) };

// The member's name ("TqAccountError"), or the number for a value without a member.
std::string ToString(BoardType type);

}  // namespace bingo
