#include "updater/FilesDeferredDownloadManager.h"

#include <utility>

#include "core/NotInitializedError.h"
#include "platform/engine/Engine.h"

namespace bingo {

namespace {

constexpr std::string_view kFacadeName = "FilesDeferredDownloadManager";
constexpr std::string_view kObjectName = "FilesDeferredDownloader";

}  // namespace

void FilesDeferredDownloadManager::Init(InitCallBack callBack) {
    if (s_mState == InnerState::Initialized) return;
    bingo::DeferredDownloadConfig sources = DeferredDownloadConfig();
    if (Service* previous = s_mService.Get()) {
        previous->CallBacks() = {};
        previous->SetEnabled(false);
        previous->GetEngine().Destroy(previous->GetGameObject());
    }
    s_mState = InnerState::Initializing;
    mInitCallBack = std::move(callBack);
    const std::uint64_t generation = ++s_mGeneration;

    auto& object = engine::Engine::Current().CreateObject(std::string(kObjectName));
    object.KeepAcrossLoads();
    auto& service = object.AddComponent<Service>(std::move(sources));
    service.CallBacks().initialize = [generation](bool success) { OnInitialized(generation, success); };
    s_mService = service;
}

// The kept callback is dropped before it runs, also when it throws; its error is passed on.
void FilesDeferredDownloadManager::OnInitialized(std::uint64_t generation, bool success) {
    if (generation != s_mGeneration) return;
    s_mState = success ? InnerState::Initialized : InnerState::InitializeError;
    const InitCallBack callback = std::exchange(mInitCallBack, nullptr);
    if (callback) callback(success);
}

const DeferredDownloadConfig& FilesDeferredDownloadManager::DeferredDownloadConfig() {
    if (!s_mDeferredDownloadConfig) s_mDeferredDownloadConfig = bingo::DeferredDownloadConfig::LoadBuiltin();
    return *s_mDeferredDownloadConfig;
}

FilesDeferredDownloadManager::Service& FilesDeferredDownloadManager::CheckIsInitialize(
    std::string_view operation) {
    Service* service = s_mService.Get();
    if (s_mState != InnerState::Initialized || service == nullptr)
        throw NotInitializedError(kFacadeName, operation);
    return *service;
}

bool FilesDeferredDownloadManager::IsFileSetPrepared(std::string_view fileSetName) {
    return CheckIsInitialize("IsFileSetPrepared").IsFileSetPrepared(fileSetName);
}

bool FilesDeferredDownloadManager::IsFileSetNameValid(std::string_view fileSetName) {
    return CheckIsInitialize("IsFileSetNameValid").IsFileSetNameValid(fileSetName);
}

bool FilesDeferredDownloadManager::SyncFiles(const std::vector<std::string>& fileSetNames) {
    return CheckIsInitialize("SyncFiles").SyncFiles(fileSetNames);
}

const ProgressData& FilesDeferredDownloadManager::GetProgressData() {
    return CheckIsInitialize("GetProgressData").GetProgressData();
}

void FilesDeferredDownloadManager::SetOnFileDownloadCallBack(
    decltype(Service::InternalCallBacks::fileDownload) cb) {
    CheckIsInitialize("SetOnFileDownloadCallBack").CallBacks().fileDownload = std::move(cb);
}

void FilesDeferredDownloadManager::SetOnFileSetDownloadCallBack(
    decltype(Service::InternalCallBacks::fileSetDownload) cb) {
    CheckIsInitialize("SetOnFileSetDownloadCallBack").CallBacks().fileSetDownload = std::move(cb);
}

void FilesDeferredDownloadManager::SetDownloadCompletedCallBack(
    decltype(Service::InternalCallBacks::completed) cb) {
    CheckIsInitialize("SetDownloadCompletedCallBack").CallBacks().completed = std::move(cb);
}

void FilesDeferredDownloadManager::SetDownloadErrorCallBack(decltype(Service::InternalCallBacks::error) cb) {
    CheckIsInitialize("SetDownloadErrorCallBack").CallBacks().error = std::move(cb);
}

void FilesDeferredDownloadManager::ResetForTesting() {
    s_mState = InnerState::UnInitialize;
    s_mService.Reset();
    mInitCallBack = nullptr;
    s_mDeferredDownloadConfig.reset();
    s_mGeneration = 0;
}

}  // namespace bingo
