#include "updater/AppUpdaterService.h"

#include <utility>

#include "core/fsm/RoutedEventArgs.h"
#include "platform/engine/GameObject.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterDebugView.h"
#include "updater/AppUpdaterInnerEventType.h"
#include "updater/AppVersionManager.h"

namespace bingo {

void AppUpdaterService::OnCreate() {
    GetGameObject().KeepAcrossLoads();
    InitializeComponent();
}

void AppUpdaterService::InitializeComponent() {
    GetAppUpdaterContext();
    AddListeners();
    InitOthers();
}

void AppUpdaterService::GetAppUpdaterContext() {
    mContext = &AppUpdaterContext::Current();
    if (_mStorageInfoProvider) mContext->StorageInfoProvider = _mStorageInfoProvider;
}

void AppUpdaterService::AddListeners() {
    mOwner = std::make_unique<AppUpdaterFsmOwner>();
    mOwner->InitializeFSM();
}

void AppUpdaterService::InitOthers() {
    AppVersionManager::SetChannel(mContext->Config().channel);
    GetGameObject().AddComponent<AppUpdaterDebugView>();
    mContext->FetchDeviceStorageInfo();
}

void AppUpdaterService::OnUpdate() {
    if (mOwner) mOwner->Update();
}

void AppUpdaterService::OnFocus(bool focused) {
    if (mOwner) {
        mOwner->HandleMessage(RoutedEventArgs<bool>(
            static_cast<std::int32_t>(AppUpdaterInnerEventType::AppFocusChanged), focused));
    }
}

void AppUpdaterService::OnQuit() {
    if (mOwner)
        mOwner->HandleMessage(
            RoutedEventArgs<>(static_cast<std::int32_t>(AppUpdaterInnerEventType::AppQuitting)));
}

void AppUpdaterService::SetAppUpdaterRequester(std::shared_ptr<IAppUpdaterRequester> requester) {
    if (mContext) mContext->Requester = std::move(requester);
}
void AppUpdaterService::SetErrorCallback(AppUpdaterErrorCallback callback) {
    mOwner->SetErrorCallback(std::move(callback));
}
void AppUpdaterService::SetServerMaintenanceCallback(AppUpdaterServerMaintenanceCallback callback) {
    mOwner->SetServerMaintenanceCallback(std::move(callback));
}
void AppUpdaterService::SetForceUpdateCallback(AppUpdaterForceUpdateCallback callback) {
    mOwner->SetForceUpdateCallback(std::move(callback));
}
void AppUpdaterService::SetOnTargetVersionObtainCallback(AppUpdaterOnTargetVersionObtainCallback callback) {
    mOwner->SetOnTargetVersionObtainCallback(std::move(callback));
}
void AppUpdaterService::SetPerformCompletedCallback(AppUpdaterPerformCompletedCallback callback) {
    mOwner->SetPerformCompletedCallback(std::move(callback));
}

void AppUpdaterService::SetStorageInfoProvider(std::shared_ptr<IStorageInfoProvider> provider) {
    _mStorageInfoProvider = std::move(provider);
    if (mContext) mContext->StorageInfoProvider = _mStorageInfoProvider;
}

void AppUpdaterService::StartUpdateAgain() { mOwner->StartUpdateOperationAgain(); }

bool AppUpdaterService::IsSucceed() const { return mOwner && mOwner->State == AppUpdaterState::Done; }

}  // namespace bingo
