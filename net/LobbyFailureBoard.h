#pragma once

namespace bingo {

// The board for a lobby request that went wrong: "send failed, no internet" (56), which the board
// manager's reachability check replaces by "send failed, internet fine" (55) when the check succeeds.
class LobbyFailureBoard {
public:
    static void Open();
};

}  // namespace bingo
