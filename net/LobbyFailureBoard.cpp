/*
 * Opens the no-internet board for a failed lobby request, passing along the action that shows the
 * internet-fine board in the override view.
 */
#include "net/LobbyFailureBoard.h"

#include "ui/board/WindowBoardManager.h"

namespace bingo {

void LobbyFailureBoard::Open() {
    WindowBoardManager::Instance().OpenBoardWindow(
        BoardType::VantorReqSendFailPingFail, WindowBoardManager::Action{},
        [] {
            WindowBoardManager::Instance().OpenBoardWindowInOverrideView(
                BoardType::VantorReqSendFailPingSuccess);
        },
        WindowBoardManager::Action{}, BoardParams{});
}

}  // namespace bingo
