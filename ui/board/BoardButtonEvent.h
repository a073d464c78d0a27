/*
 * Defines the board button actions from a single member list, so that the enumeration and the name
 * table used by ToString cannot drift apart.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/EnumNames.h"

// The numbers are what board data stores, so a member keeps its number for good, and a new one
// needs a number not yet used. The sequence has gaps, such as 6 and 14.
#define BINGO_BOARD_BUTTON_EVENT_MEMBERS(X) \
    X(Null, 0)                              \
    X(BackToLobby, 1)                       \
    X(BackToLogin, 2)                       \
    X(TcpRetry, 3)                          \
    X(HttpRetry, 4)                         \
    X(RetryDownloadAsset, 5)                \
    X(RejoinRoomAndBuyCard, 7)              \
    X(GoToLastFeatureRoom, 8)               \
    X(OpenBoard, 12)                        \
    X(ClaimReward, 13)                      \
    X(GameOverRejoinRoom, 15)               \
    X(RejoinRoom, 16)                       \
    X(GotoAppStore, 17)                     \
    X(VantorReqSend, 18)                    \
    X(ReLogin, 19)                          \
    X(RetryInitAssetsPackage, 20)           \
    X(RetryInitSdk, 21)                     \
    X(RetryDownloadVantor, 22)              \
    X(RetryUpdateManifest, 23)              \
    X(RetryDownloadFirstUpdate, 24)         \
    X(RetryDownloadSecondUpdate, 25)        \
    X(RetryLateUpdateConfManifest, 26)      \
    X(RetryLateUpdateConf, 27)

namespace bingo {

// The action of a board button (stored as its number in the board data).
enum class BoardButtonEvent : std::int32_t { BINGO_BOARD_BUTTON_EVENT_MEMBERS(BINGO_ENUM_MEMBER) };

// A number without a member prints as digits: 6 gives "6", while 7 gives "RejoinRoomAndBuyCard".
std::string ToString(BoardButtonEvent event);

}  // namespace bingo
