#include "shell/StartupNeighbours.h"

#include <set>

#include "core/BLog.h"

namespace bingo {

namespace {

// Neighbours already reported missing in this run: one line each, not one per frame or progress value.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

void NotAvailable(const std::string& step) {
    if (!Reported().insert(step).second) return;
    BLog::Warning("Startup: " + step + " is not available in this build; the step is skipped");
}

}  // namespace

void StartupNeighbours::ShowSplash() { NotAvailable("the splash screen (Loading)"); }
void StartupNeighbours::SetSplashProgress(float /*progress*/) { NotAvailable("the splash screen (Loading)"); }
void StartupNeighbours::ClearSplash() {}

void StartupNeighbours::OpenLogin(bool /*backToLogin*/) { NotAvailable("the login window (Login)"); }
void StartupNeighbours::LoginDisplayProgress(float /*progress*/) { NotAvailable("the login window (Login)"); }
void StartupNeighbours::LoginShowDownload(float /*totalMegabytes*/) {
    NotAvailable("the login window (Login)");
}
void StartupNeighbours::LoginUpdateDownloadProgress(float /*share*/) {
    NotAvailable("the login window (Login)");
}
void StartupNeighbours::LoginHideDownload(bool /*hideBar*/) { NotAvailable("the login window (Login)"); }
void StartupNeighbours::LoginSetServer(const std::string& /*serverName*/) {
    NotAvailable("the login window (Login)");
}
void StartupNeighbours::LoginLateInit() { NotAvailable("the login window (Login)"); }

void StartupNeighbours::StartLobbyConnection() { NotAvailable("the lobby connection (HttpManager)"); }
void StartupNeighbours::StepLobbyConnection() {}
void StartupNeighbours::ShutdownLobbyConnection() {}
void StartupNeighbours::SendVantorReq() { NotAvailable("the server-configuration request (SendVantorReq)"); }

void StartupNeighbours::InitializeLogWriter() { NotAvailable("the local log writer (MiniLogger)"); }

void StartupNeighbours::LoadGameAssemblies() { NotAvailable("the game-module host (GameModuleMain)"); }

void StartupNeighbours::ResetForTesting() { Reported().clear(); }

}  // namespace bingo
