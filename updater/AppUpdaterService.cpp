/*
 * Connects the scene's lifecycle to the updater's state machine. Creation binds the shared
 * context, builds the owner and starts its machine, then sets the channel and adds the debug view.
 * After that each frame steps the owner, while focus and quit notices reach it as messages. Host
 * settings go either to the owner, as callbacks, or to the context, as the requester and storage
 * provider.
 */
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
    // The context comes first because the later steps read context_. The machine is started before
    // the channel is set, so its start state must not count on the channel from the configuration.
    GetAppUpdaterContext();
    AddListeners();
    InitOthers();
}

void AppUpdaterService::GetAppUpdaterContext() {
    context_ = &AppUpdaterContext::Current();
    // A provider already in the context is left alone when this component has none of its own.
    if (storageInfoProvider_) context_->StorageInfoProvider = storageInfoProvider_;
}

void AppUpdaterService::AddListeners() {
    owner_ = std::make_unique<AppUpdaterFsmOwner>();
    owner_->InitializeFSM();
}

void AppUpdaterService::InitOthers() {
    AppVersionManager::SetChannel(context_->Config().channel);
    GetGameObject().AddComponent<AppUpdaterDebugView>();
    context_->FetchDeviceStorageInfo();
}

void AppUpdaterService::OnUpdate() {
    // Frame, focus and quit notices all tolerate a missing owner, whereas the callback setters
    // below require creation to have finished.
    if (owner_) owner_->Update();
}

void AppUpdaterService::OnFocus(bool focused) {
    if (owner_) {
        owner_->HandleMessage(RoutedEventArgs<bool>(
            static_cast<std::int32_t>(AppUpdaterInnerEventType::AppFocusChanged), focused));
    }
}

void AppUpdaterService::OnQuit() {
    if (owner_)
        owner_->HandleMessage(
            RoutedEventArgs<>(static_cast<std::int32_t>(AppUpdaterInnerEventType::AppQuitting)));
}

void AppUpdaterService::SetAppUpdaterRequester(std::shared_ptr<IAppUpdaterRequester> requester) {
    // Without a context the requester is dropped, not kept for later, unlike the storage provider.
    if (context_) context_->Requester = std::move(requester);
}
void AppUpdaterService::SetErrorCallback(AppUpdaterErrorCallback callback) {
    owner_->SetErrorCallback(std::move(callback));
}
void AppUpdaterService::SetServerMaintenanceCallback(AppUpdaterServerMaintenanceCallback callback) {
    owner_->SetServerMaintenanceCallback(std::move(callback));
}
void AppUpdaterService::SetForceUpdateCallback(AppUpdaterForceUpdateCallback callback) {
    owner_->SetForceUpdateCallback(std::move(callback));
}
void AppUpdaterService::SetOnTargetVersionObtainCallback(AppUpdaterOnTargetVersionObtainCallback callback) {
    owner_->SetOnTargetVersionObtainCallback(std::move(callback));
}
void AppUpdaterService::SetPerformCompletedCallback(AppUpdaterPerformCompletedCallback callback) {
    owner_->SetPerformCompletedCallback(std::move(callback));
}

void AppUpdaterService::SetStorageInfoProvider(std::shared_ptr<IStorageInfoProvider> provider) {
    // Kept here as well as in the context, so that binding the context can hand it over again.
    // Passing null clears both.
    storageInfoProvider_ = std::move(provider);
    if (context_) context_->StorageInfoProvider = storageInfoProvider_;
}

void AppUpdaterService::StartUpdateAgain() { owner_->StartUpdateOperationAgain(); }

// Only Done counts; maintenance, a forced update and an error all answer false.
bool AppUpdaterService::IsSucceed() const { return owner_ && owner_->State == AppUpdaterState::Done; }

}  // namespace bingo
