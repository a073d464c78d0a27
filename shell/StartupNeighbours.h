#pragma once

#include <string>

namespace bingo {

// What the start-up asks of the screens and services around it: the splash, the login window, the
// lobby connection, the local log writer and the game-module host. Each call reaches the hub's
// service of the moment and is skipped without error while it is absent; a neighbour this build
// does not have yet is named in a log line instead. Main thread only.
class StartupNeighbours {
public:
    // The splash progress screen of the first scene.
    static void ShowSplash();
    static void SetSplashProgress(float progress);
    static void ClearSplash();

    // The login window (`GameEntity::Login`): a new one, started; `backToLogin` after the game module
    // asked for it.
    static void OpenLogin(bool backToLogin);
    static void LoginDisplayProgress(float progress);
    static void LoginShowDownload(float totalMegabytes);
    static void LoginUpdateDownloadProgress(float share);
    static void LoginHideDownload(bool hideBar);
    static void LoginSetServer(const std::string& serverName);
    static void LoginLateInit();

    // The lobby connection manager (`Entry::Http`).
    static void StartLobbyConnection();
    static void StepLobbyConnection();
    static void ShutdownLobbyConnection();
    static void SendVantorReq();

    // The local log writer and its retention: set up before the log sink is registered.
    static void InitializeLogWriter();

    // The game-module host: the metadata of the ahead-of-time assemblies and the game assembly.
    static void LoadGameAssemblies();

    static void ResetForTesting();
};

}  // namespace bingo
