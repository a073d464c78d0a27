// The game bridge's operations that hand the SDK's records on to the game module: the hub declares
// them without knowing the records.
#include "hub/GameBridge.h"
#include "sdk/TQAuthenticationData.h"
#include "sdk/TQError.h"

namespace bingo {

void GameBridge::OnRemoveIOSAccountError(const tessaro::TQError& error) {
    Call(kBridgeType, "OnRemoveIOSAccountError", {error});
}

void GameBridge::OnAuthenticationSuccess(const tessaro::TQAuthenticationData& data) {
    Call(kBridgeType, "OnAuthenticationSuccess", {data});
}

void GameBridge::OnAuthenticationError(const tessaro::TQError& error) {
    Call(kBridgeType, "OnAuthenticationError", {error});
}

}  // namespace bingo
