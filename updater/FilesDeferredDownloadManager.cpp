/*
 * Keeps one deferred download service behind static functions and guards access to it. `Init`
 * copies the cached settings, retires an earlier service and creates a new one, whose answer comes
 * back through `OnInitialized` and settles `state_`. From then on each operation passes
 * `CheckIsInitialize` and is handed to the service. The manager holds the service weakly, as it
 * lives on an engine object.
 */
#include "updater/FilesDeferredDownloadManager.h"

#include <utility>

#include "core/NotInitializedError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

constexpr std::string_view kFacadeName = "FilesDeferredDownloadManager";
constexpr std::string_view kObjectName = "FilesDeferredDownloader";

}  // namespace

void FilesDeferredDownloadManager::Init(InitCallBack callBack) {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadManager");
    // The new callback is dropped without being called in this case.
    if (state_ == InnerState::Initialized) return;
    // Within this class the unqualified name is the static function below, not the type, so this
    // line copies the cached settings.
    bingo::DeferredDownloadConfig sources = DeferredDownloadConfig();
    if (Service* previous = service_.Get()) {
        // Emptied and disabled before its object is destroyed, so that the old service can't
        // answer for the new one.
        previous->CallBacks() = {};
        previous->SetEnabled(false);
        previous->GetEngine().Destroy(previous->GetGameObject());
    }
    state_ = InnerState::Initializing;
    // Replaces the callback of an unanswered earlier `Init`, which is then never called.
    initCallBack_ = std::move(callBack);
    // Each answer carries the number of its service. After two calls of `Init` from the start the
    // count is 2, and an answer carrying 1 is ignored.
    const std::uint64_t generation = ++generation_;

    auto& object = engine::Engine::Current().CreateObject(std::string(kObjectName));
    object.KeepAcrossLoads();
    auto& service = object.AddComponent<Service>(std::move(sources));
    service.CallBacks().initialize = [generation](bool success) { OnInitialized(generation, success); };
    service_ = service;
}

// The kept callback is dropped before it runs, also when it throws; its error is passed on.
void FilesDeferredDownloadManager::OnInitialized(std::uint64_t generation, bool success) {
    if (generation != generation_) return;
    // Set before the callback runs, so that on success the callback can already use the other
    // operations.
    state_ = success ? InnerState::Initialized : InnerState::InitializeError;
    const InitCallBack callback = std::exchange(initCallBack_, nullptr);
    if (callback) callback(success);
}

const DeferredDownloadConfig& FilesDeferredDownloadManager::DeferredDownloadConfig() {
    // When loading throws, nothing is stored and the next call tries again.
    if (!deferredDownloadConfig_) deferredDownloadConfig_ = bingo::DeferredDownloadConfig::LoadBuiltin();
    return *deferredDownloadConfig_;
}

FilesDeferredDownloadManager::Service& FilesDeferredDownloadManager::CheckIsInitialize(
    std::string_view operation) {
    // The state alone isn't enough: the weak reference turns null when the engine object goes,
    // while `state_` keeps its value.
    Service* service = service_.Get();
    if (state_ != InnerState::Initialized || service == nullptr)
        throw NotInitializedError(kFacadeName, operation);
    return *service;
}

bool FilesDeferredDownloadManager::IsFileSetPrepared(std::string_view fileSetName) {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadManager");
    return CheckIsInitialize("IsFileSetPrepared").IsFileSetPrepared(fileSetName);
}

bool FilesDeferredDownloadManager::IsFileSetNameValid(std::string_view fileSetName) {
    return CheckIsInitialize("IsFileSetNameValid").IsFileSetNameValid(fileSetName);
}

bool FilesDeferredDownloadManager::SyncFiles(const std::vector<std::string>& fileSetNames) {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadManager");
    return CheckIsInitialize("SyncFiles").SyncFiles(fileSetNames);
}

// The reference points into the service, so its figures change as a sync proceeds, and it must not
// be kept beyond the service's life.
const ProgressData& FilesDeferredDownloadManager::GetProgressData() {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadManager");
    return CheckIsInitialize("GetProgressData").GetProgressData();
}

// This and the three setters below replace the earlier callback. The callbacks are stored in the
// service, so they can be set only after it has answered true, at the earliest inside the `Init`
// callback.
void FilesDeferredDownloadManager::SetOnFileDownloadCallBack(
    decltype(Service::InternalCallBacks::fileDownload) cb) {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadManager");
    CheckIsInitialize("SetOnFileDownloadCallBack").CallBacks().fileDownload = std::move(cb);
}

void FilesDeferredDownloadManager::SetOnFileSetDownloadCallBack(
    decltype(Service::InternalCallBacks::fileSetDownload) cb) {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadManager");
    CheckIsInitialize("SetOnFileSetDownloadCallBack").CallBacks().fileSetDownload = std::move(cb);
}

void FilesDeferredDownloadManager::SetDownloadCompletedCallBack(
    decltype(Service::InternalCallBacks::completed) cb) {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadManager");
    CheckIsInitialize("SetDownloadCompletedCallBack").CallBacks().completed = std::move(cb);
}

void FilesDeferredDownloadManager::SetDownloadErrorCallBack(decltype(Service::InternalCallBacks::error) cb) {
    BINGO_MAIN_THREAD_ONLY("FilesDeferredDownloadManager");
    CheckIsInitialize("SetDownloadErrorCallBack").CallBacks().error = std::move(cb);
}

void FilesDeferredDownloadManager::ResetForTesting() {
    state_ = InnerState::UnInitialize;
    service_.Reset();
    initCallBack_ = nullptr;
    deferredDownloadConfig_.reset();
    generation_ = 0;
}

}  // namespace bingo
