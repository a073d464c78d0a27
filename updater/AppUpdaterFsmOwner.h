#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/fsm/IFSMOwner.h"
#include "core/fsm/StateMachine.h"
#include "updater/AppUpdaterCallBacks.h"
#include "updater/AppUpdaterState.h"
#include "updater/RunTicket.h"

namespace bingo {

class AppUpdaterContext;
class HttpRequest;

// Owns the updater's state machine, the one fetch that every download of the updater shares, and the
// host's callbacks. The service steps it once per frame. Main thread only.
//
// Each run has a generation: starting again makes every answer still on its way from the earlier
// run stale (`CurrentRun`), aborts the shared fetch and drops the context's downloaders.
class AppUpdaterFsmOwner final : public IFSMOwner<AppUpdaterFsmOwner> {
public:
    AppUpdaterFsmOwner();
    // The context outlives the owner, so its downloaders, which use this owner's fetch, go first.
    ~AppUpdaterFsmOwner() override;
    AppUpdaterFsmOwner(const AppUpdaterFsmOwner&) = delete;
    AppUpdaterFsmOwner& operator=(const AppUpdaterFsmOwner&) = delete;

    static AppUpdaterContext& Context();

    StateMachine<AppUpdaterFsmOwner>& FSM() override;
    HttpRequest& Request() { return *request_; }

    // Creates the machine, enters the start state and then the global state.
    void InitializeFSM() override;
    void Init() { InitializeFSM(); }
    void InitializeComponent() { InitializeFSM(); }
    void AddListeners() {}
    // The shared fetch's step, then the machine's.
    void Update() override;
    bool HandleMessage(const IRoutedEventArgs& msg) override;
    template <class TState>
    void ChangeState() {
        FSM().template ChangeState<TState>();
    }
    void StartUpdateOperationAgain();
    void Clear();

    RunTicket CurrentRun() const { return RunTicket(run_, *run_); }

    void SetErrorCallback(AppUpdaterErrorCallback callback);
    void SetServerMaintenanceCallback(AppUpdaterServerMaintenanceCallback callback);
    void SetForceUpdateCallback(AppUpdaterForceUpdateCallback callback);
    void SetOnTargetVersionObtainCallback(AppUpdaterOnTargetVersionObtainCallback callback);
    void SetPerformCompletedCallback(AppUpdaterPerformCompletedCallback callback);

    // Each sets `State` first, then calls the host when that callback is set.
    void OnErrorCallback(AppUpdaterErrorType errorType, const std::string& desc);
    void OnMaintenanceCallBack(const VantorConfig::MaintenanceInfo* maintenanceInfo);
    void OnForceUpdateCallBack(const VantorConfig::UpdateDataInfo& info);
    void OnnTargetVersionObtainCallback(const std::string& version);  // `State` unchanged
    void OnCompletedCallback();

    AppUpdaterState State = AppUpdaterState::Idle;

private:
    // Ends every download of the run: the context's downloaders go and the fetch is replaced, which
    // stops its request without calling back.
    void DropFetches();

    AppUpdaterCallBacks callBacks_;
    std::unique_ptr<StateMachine<AppUpdaterFsmOwner>> fsm_;
    std::unique_ptr<HttpRequest> request_;
    std::shared_ptr<std::uint64_t> run_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace bingo
