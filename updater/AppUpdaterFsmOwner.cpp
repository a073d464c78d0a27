/*
 * Drives update runs with a state machine, one shared fetch and a run counter. Each frame steps
 * the fetch and then the machine; outcomes are reported through the On methods, which pass them to
 * the host's callbacks. Starting again raises the counter, drops the fetches, clears the context
 * and re-enters the start state, in that order. The machine exists only after `InitializeFSM`:
 * `FSM` and `ChangeState` throw before it, while `Update` and `HandleMessage` put up with its
 * absence.
 */
#include "updater/AppUpdaterFsmOwner.h"

#include <stdexcept>
#include <utility>

#include "core/HttpRequest.h"
#include "platform/engine/MainThread.h"
#include "updater/AppUpdateInitState.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterGlobalState.h"
#include "updater/RemoteFileDownloader.h"
#include "updater/VantorConfigDownloader.h"

namespace bingo {

AppUpdaterFsmOwner::AppUpdaterFsmOwner() : request_(std::make_unique<HttpRequest>()) {}

AppUpdaterFsmOwner::~AppUpdaterFsmOwner() {
    // A ticket is made from the shared counter and its value at that moment. The counter can
    // therefore outlive the owner, and raising it here leaves outstanding tickets with an older
    // number.
    ++*run_;
    // No error may leave a destructor: a context that cannot be made holds no downloader either.
    try {
        AppUpdaterContext& context = Context();
        context.VantorConfigDownloader.reset();
        context.RemoteFileDownloader.reset();
    } catch (...) {
    }
}

AppUpdaterContext& AppUpdaterFsmOwner::Context() { return AppUpdaterContext::Current(); }

StateMachine<AppUpdaterFsmOwner>& AppUpdaterFsmOwner::FSM() {
    if (!fsm_) throw std::logic_error("The updater's state machine is not initialized");
    return *fsm_;
}

void AppUpdaterFsmOwner::InitializeFSM() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    // The pointer is set before the start state is set, so code run by that state can already
    // reach the machine through `FSM`. A second call replaces the machine and begins at the start
    // state again.
    fsm_ = std::make_unique<StateMachine<AppUpdaterFsmOwner>>(*this);
    fsm_->SetCurrentState<AppUpdateInitState>();
    fsm_->SetGlobalState<AppUpdaterGlobalState>();
}

void AppUpdaterFsmOwner::Update() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    // The fetch goes first, so whatever it delivers in this frame is there when the machine steps.
    request_->Update();
    if (fsm_) fsm_->Update();
}

bool AppUpdaterFsmOwner::HandleMessage(const IRoutedEventArgs& msg) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    return fsm_ && fsm_->HandleMessage(msg);
}

void AppUpdaterFsmOwner::StartUpdateOperationAgain() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    // With the counter going from 0 to 1, tickets of the earlier run still hold 0 and those taken
    // from here on hold 1.
    ++*run_;
    DropFetches();
    Clear();
    // `Clear` keeps the run log, so this line lands after those of the earlier run and marks where
    // the new one begins.
    Context().AppendInfo("Start app update operation again !");
    ChangeState<AppUpdateInitState>();
}

void AppUpdaterFsmOwner::Clear() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    Context().Clear();
}

void AppUpdaterFsmOwner::DropFetches() {
    AppUpdaterContext& context = Context();
    context.VantorConfigDownloader.reset();
    context.RemoteFileDownloader.reset();
    // The downloaders use the old fetch, so they must be gone before this line destroys it. A
    // reference taken from `Request` earlier dangles afterwards and has to be fetched anew.
    request_ = std::make_unique<HttpRequest>();
}

void AppUpdaterFsmOwner::SetErrorCallback(AppUpdaterErrorCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    // An empty callback switches the notice off; `State` is still recorded.
    callBacks_.ErrorCallback = std::move(callback);
}
void AppUpdaterFsmOwner::SetServerMaintenanceCallback(AppUpdaterServerMaintenanceCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    callBacks_.ServermaintenanceCallback = std::move(callback);
}
void AppUpdaterFsmOwner::SetForceUpdateCallback(AppUpdaterForceUpdateCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    callBacks_.ForceUpdateCallback = std::move(callback);
}
void AppUpdaterFsmOwner::SetOnTargetVersionObtainCallback(AppUpdaterOnTargetVersionObtainCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    callBacks_.OnTargetVersionObtainCallback = std::move(callback);
}
void AppUpdaterFsmOwner::SetPerformCompletedCallback(AppUpdaterPerformCompletedCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    callBacks_.PerformCompletedCallback = std::move(callback);
}

void AppUpdaterFsmOwner::OnErrorCallback(AppUpdaterErrorType errorType, const std::string& desc) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    // Set before the call, so a host that reads `State` inside its callback finds the new value.
    State = AppUpdaterState::Error;
    if (callBacks_.ErrorCallback) callBacks_.ErrorCallback(errorType, desc);
}

void AppUpdaterFsmOwner::OnMaintenanceCallBack(const VantorConfig::MaintenanceInfo* maintenanceInfo) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    State = AppUpdaterState::Maintenance;
    if (callBacks_.ServermaintenanceCallback) callBacks_.ServermaintenanceCallback(maintenanceInfo);
}

void AppUpdaterFsmOwner::OnForceUpdateCallBack(const VantorConfig::UpdateDataInfo& info) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    State = AppUpdaterState::ForceUpdate;
    if (callBacks_.ForceUpdateCallback) callBacks_.ForceUpdateCallback(info);
}

void AppUpdaterFsmOwner::OnnTargetVersionObtainCallback(const std::string& version) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    if (callBacks_.OnTargetVersionObtainCallback) callBacks_.OnTargetVersionObtainCallback(version);
}

void AppUpdaterFsmOwner::OnCompletedCallback() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterFsmOwner");
    State = AppUpdaterState::Done;
    if (callBacks_.PerformCompletedCallback) callBacks_.PerformCompletedCallback();
}

}  // namespace bingo
