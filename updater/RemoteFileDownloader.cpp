#include "updater/RemoteFileDownloader.h"

#include "core/HttpRequest.h"
#include "platform/engine/MainThread.h"
#include "updater/AppUpdaterContext.h"
#include "updater/SourceChain.h"

namespace bingo {

namespace {

using State = RemoteFileDownloader::InnerState;
constexpr SourceChain<State>::Step kSteps[] = {
    {FileServerType::CDN, State::DownloadResFileFromCdn, State::DownloadingCdn},
    {FileServerType::OSS, State::DownloadResFileFromOss, State::DownloadingOss}};
constexpr SourceChain<State> kSources{kSteps};

}  // namespace

RemoteFileDownloader::RemoteFileDownloader(AppUpdaterContext& context, HttpRequest& httpComponnent)
    : context_(&context), httpComponnent_(&httpComponnent) {}

RemoteFileDownloader::~RemoteFileDownloader() = default;

void RemoteFileDownloader::StartLoadResFileFromRemote(LoadResFileEvent callback, std::string fileName,
                                                      std::optional<std::int32_t> expectedSize) {
    BINGO_MAIN_THREAD_ONLY("RemoteFileDownloader");
    loadResFileEvent_ = std::move(callback);
    fileName_ = std::move(fileName);
    expectedSize_ = expectedSize;
    ++requestId_;
    state_ = kSources.First();
}

void RemoteFileDownloader::Update() {
    BINGO_MAIN_THREAD_ONLY("RemoteFileDownloader");
    if (httpComponnent_ == nullptr) return;
    // The fetch reports its last failure from inside this step, and the receiver may let this go.
    const Liveness alive = life_.Watch();
    httpComponnent_->Update();
    if (alive.expired()) return;
    if (const auto* step = kSources.Due(state_)) RequestRemoteFile(step->source);
}

void RemoteFileDownloader::RequestRemoteFile(FileServerType fileServerType) {
    BINGO_MAIN_THREAD_ONLY("RemoteFileDownloader");
    if (httpComponnent_ == nullptr || context_ == nullptr) return;
    // The state is left as it is, so each later `Update` tries again until the HTTP object is
    // idle.
    if (httpComponnent_->GetLoadState() != HttpRequest::kIdle) return;
    const std::string url = context_->GetRemoteResFileUrl(fileName_, fileServerType);
    // State and number are set before `Load`, so that even an answer given from inside it would
    // find them ready.
    state_ = fileServerType == FileServerType::CDN ? InnerState::DownloadingCdn : InnerState::DownloadingOss;
    const std::uint64_t request = ++requestId_;
    const Liveness alive = life_.Watch();
    httpComponnent_->Load(
        url,
        [this, alive, request](const std::vector<std::uint8_t>* body) {
            // `alive` is tested first, since `requestId_` may not be read once this object is
            // gone.
            if (alive.expired() || request != requestId_) return;
            OnRemoteFileDataRet(body);
        },
        false);
}

void RemoteFileDownloader::OnRemoteFileDataRet(const std::vector<std::uint8_t>* netData) {
    if (IsSuccess(netData)) {
        Report(true, *netData);
    } else if (const std::optional<InnerState> next = kSources.NextAfterFailure(state_)) {
        state_ = *next;
    } else if (kSources.IsAsking(state_)) {
        state_ = InnerState::DownloadResFileFailure;
        Report(false, {});
    }
}

void RemoteFileDownloader::Clear() {
    BINGO_MAIN_THREAD_ONLY("RemoteFileDownloader");
    state_ = InnerState::Idle;
    loadResFileEvent_ = nullptr;
    fileName_.clear();
    expectedSize_.reset();
    ++requestId_;
}

void RemoteFileDownloader::Dispose() {
    BINGO_MAIN_THREAD_ONLY("RemoteFileDownloader");
    Clear();
    context_ = nullptr;
    httpComponnent_ = nullptr;
}

bool RemoteFileDownloader::IsSuccess(const std::vector<std::uint8_t>* netData) const {
    if (netData == nullptr) return false;
    // An empty body counts only when a size of exactly 0 was expected. With no expected size the
    // comparison is false, so an empty CDN answer leads on to OSS.
    return !netData->empty() || expectedSize_ == 0;
}

void RemoteFileDownloader::Report(bool success, std::span<const std::uint8_t> body) {
    if (!loadResFileEvent_) return;
    // A copy: the receiver may start the next file or clear this downloader from inside the call.
    const LoadResFileEvent callback = loadResFileEvent_;
    callback(success, body);
}

}  // namespace bingo
