#pragma once

namespace bingo {

// What the start-up asks of the lobby connection manager (`Entry::Http`), which this build does not
// have yet: each call names the missing step in a log line, once, and is skipped. Main thread only.
class StartupNeighbours {
public:
    static void StartLobbyConnection();
    static void StepLobbyConnection();
    static void ShutdownLobbyConnection();
    static void SendVantorReq();

    static void ResetForTesting();
};

}  // namespace bingo
