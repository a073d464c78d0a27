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

void StartupNeighbours::StartLobbyConnection() { NotAvailable("the lobby connection (HttpManager)"); }
void StartupNeighbours::StepLobbyConnection() {}
void StartupNeighbours::ShutdownLobbyConnection() {}
void StartupNeighbours::SendVantorReq() { NotAvailable("the server-configuration request (SendVantorReq)"); }

void StartupNeighbours::ResetForTesting() { Reported().clear(); }

}  // namespace bingo
