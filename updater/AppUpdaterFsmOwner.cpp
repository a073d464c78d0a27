#include "updater/AppUpdaterFsmOwner.h"

#include <stdexcept>
#include <utility>

#include "core/HttpRequest.h"
#include "shell/VantorConfigDownloader.h"
#include "updater/AppUpdateInitState.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterGlobalState.h"
#include "updater/RemoteFileDownloader.h"

namespace bingo {

AppUpdaterFsmOwner::AppUpdaterFsmOwner() : mRequest(std::make_unique<HttpRequest>()) {}

AppUpdaterFsmOwner::~AppUpdaterFsmOwner() {
    ++*mRun;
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
    if (!mFSM) throw std::logic_error("The updater's state machine is not initialized");
    return *mFSM;
}

void AppUpdaterFsmOwner::InitializeFSM() {
    mFSM = std::make_unique<StateMachine<AppUpdaterFsmOwner>>(*this);
    mFSM->SetCurrentState<AppUpdateInitState>();
    mFSM->SetGlobalState<AppUpdaterGlobalState>();
}

void AppUpdaterFsmOwner::Update() {
    mRequest->Update();
    if (mFSM) mFSM->Update();
}

bool AppUpdaterFsmOwner::HandleMessage(const IRoutedEventArgs& msg) {
    return mFSM && mFSM->HandleMessage(msg);
}

void AppUpdaterFsmOwner::StartUpdateOperationAgain() {
    ++*mRun;
    DropFetches();
    Clear();
    Context().AppendInfo("Start app update operation again !");
    ChangeState<AppUpdateInitState>();
}

void AppUpdaterFsmOwner::Clear() { Context().Clear(); }

void AppUpdaterFsmOwner::DropFetches() {
    AppUpdaterContext& context = Context();
    context.VantorConfigDownloader.reset();
    context.RemoteFileDownloader.reset();
    mRequest = std::make_unique<HttpRequest>();
}

void AppUpdaterFsmOwner::SetErrorCallback(AppUpdaterErrorCallback callback) {
    mCallBacks.ErrorCallback = std::move(callback);
}
void AppUpdaterFsmOwner::SetServerMaintenanceCallback(AppUpdaterServerMaintenanceCallback callback) {
    mCallBacks.ServermaintenanceCallback = std::move(callback);
}
void AppUpdaterFsmOwner::SetForceUpdateCallback(AppUpdaterForceUpdateCallback callback) {
    mCallBacks.ForceUpdateCallback = std::move(callback);
}
void AppUpdaterFsmOwner::SetOnTargetVersionObtainCallback(AppUpdaterOnTargetVersionObtainCallback callback) {
    mCallBacks.OnTargetVersionObtainCallback = std::move(callback);
}
void AppUpdaterFsmOwner::SetPerformCompletedCallback(AppUpdaterPerformCompletedCallback callback) {
    mCallBacks.PerformCompletedCallback = std::move(callback);
}

void AppUpdaterFsmOwner::OnErrorCallback(AppUpdaterErrorType errorType, const std::string& desc) {
    State = AppUpdaterState::Error;
    if (mCallBacks.ErrorCallback) mCallBacks.ErrorCallback(errorType, desc);
}

void AppUpdaterFsmOwner::OnMaintenanceCallBack(const VantorConfig::MaintenanceInfo* maintenanceInfo) {
    State = AppUpdaterState::Maintenance;
    if (mCallBacks.ServermaintenanceCallback) mCallBacks.ServermaintenanceCallback(maintenanceInfo);
}

void AppUpdaterFsmOwner::OnForceUpdateCallBack(const VantorConfig::UpdateDataInfo& info) {
    State = AppUpdaterState::ForceUpdate;
    if (mCallBacks.ForceUpdateCallback) mCallBacks.ForceUpdateCallback(info);
}

void AppUpdaterFsmOwner::OnnTargetVersionObtainCallback(const std::string& version) {
    if (mCallBacks.OnTargetVersionObtainCallback) mCallBacks.OnTargetVersionObtainCallback(version);
}

void AppUpdaterFsmOwner::OnCompletedCallback() {
    State = AppUpdaterState::Done;
    if (mCallBacks.PerformCompletedCallback) mCallBacks.PerformCompletedCallback();
}

}  // namespace bingo
