#include "updater/RemoteFileDownloader.h"

#include "core/HttpRequest.h"
#include "updater/AppUpdaterContext.h"

namespace bingo {

RemoteFileDownloader::RemoteFileDownloader(AppUpdaterContext& context, HttpRequest& httpComponnent)
    : mContext(&context), mHttpComponnent(&httpComponnent) {}

RemoteFileDownloader::~RemoteFileDownloader() = default;

void RemoteFileDownloader::StartLoadResFileFromRemote(LoadResFileEvent callback, std::string fileName,
                                                      std::optional<std::int32_t> expectedSize) {
    mLoadResFileEvent = std::move(callback);
    mFileName = std::move(fileName);
    mExpectedSize = expectedSize;
    ++mRequestId;
    mState = InnerState::DownloadResFileFromCdn;
}

void RemoteFileDownloader::Update() {
    if (mHttpComponnent == nullptr) return;
    // The fetch reports its last failure from inside this step, and the receiver may let this go.
    const std::weak_ptr<const bool> alive = mAlive;
    mHttpComponnent->Update();
    if (alive.expired()) return;
    if (mState == InnerState::DownloadResFileFromCdn) {
        RequestRemoteFile(FileServerType::CDN);
    } else if (mState == InnerState::DownloadResFileFromOss) {
        RequestRemoteFile(FileServerType::OSS);
    }
}

void RemoteFileDownloader::RequestRemoteFile(FileServerType fileServerType) {
    if (mHttpComponnent == nullptr || mContext == nullptr) return;
    if (mHttpComponnent->GetLoadState() != HttpRequest::kIdle) return;
    const std::string url = mContext->GetRemoteResFileUrl(mFileName, fileServerType);
    mState = fileServerType == FileServerType::CDN ? InnerState::DownloadingCdn : InnerState::DownloadingOss;
    const std::uint64_t request = ++mRequestId;
    const std::weak_ptr<const bool> alive = mAlive;
    mHttpComponnent->Load(
        url,
        [this, alive, request](const std::vector<std::uint8_t>* body) {
            if (alive.expired() || request != mRequestId) return;
            OnRemoteFileDataRet(body);
        },
        false);
}

void RemoteFileDownloader::OnRemoteFileDataRet(const std::vector<std::uint8_t>* netData) {
    if (IsSuccess(netData)) {
        Report(true, *netData);
    } else if (mState == InnerState::DownloadingCdn) {
        mState = InnerState::DownloadResFileFromOss;
    } else if (mState == InnerState::DownloadingOss) {
        mState = InnerState::DownloadResFileFailure;
        Report(false, {});
    }
}

void RemoteFileDownloader::Clear() {
    mState = InnerState::Idle;
    mLoadResFileEvent = nullptr;
    mFileName.clear();
    mExpectedSize.reset();
    ++mRequestId;
}

void RemoteFileDownloader::Dispose() {
    Clear();
    mContext = nullptr;
    mHttpComponnent = nullptr;
}

bool RemoteFileDownloader::IsSuccess(const std::vector<std::uint8_t>* netData) const {
    if (netData == nullptr) return false;
    return !netData->empty() || mExpectedSize == 0;
}

void RemoteFileDownloader::Report(bool success, std::span<const std::uint8_t> body) {
    if (!mLoadResFileEvent) return;
    // A copy: the receiver may start the next file or clear this downloader from inside the call.
    const LoadResFileEvent callback = mLoadResFileEvent;
    callback(success, body);
}

}  // namespace bingo
