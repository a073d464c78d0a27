#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Tracked.h"
#include "updater/FileServerType.h"

namespace bingo {

class AppUpdaterContext;
class HttpRequest;

// Fetches one resource file from the CDN and, when the CDN answers with nothing, from object storage;
// each source gets the fetch's two attempts. Reports once per file: the body, or one failure after
// object storage failed too. Main thread only; the owner steps it with `Update`.
class RemoteFileDownloader {
public:
    enum class InnerState : std::int32_t {
        Idle = 0,
        DownloadResFileFromCdn = 1,
        DownloadingCdn = 2,
        DownloadResFileFromOss = 3,
        DownloadingOss = 4,
        DownloadResFileFailure = 5,
    };
    // The body is valid only during the call; on failure it is empty.
    using LoadResFileEvent = std::function<void(bool success, std::span<const std::uint8_t> body)>;

    // Both are kept, not owned: the fetch is the owner's shared one.
    RemoteFileDownloader(AppUpdaterContext& context, HttpRequest& httpComponnent);
    ~RemoteFileDownloader();
    RemoteFileDownloader(const RemoteFileDownloader&) = delete;
    RemoteFileDownloader& operator=(const RemoteFileDownloader&) = delete;

    // `fileName` is the URL form of the remote name ("#" written "%23"). An empty body is a failed
    // answer, except for a file whose manifest size (`expectedSize`) is 0. The request starts at the
    // next `Update`.
    void StartLoadResFileFromRemote(LoadResFileEvent callback, std::string fileName,
                                    std::optional<std::int32_t> expectedSize = std::nullopt);
    // Steps the shared fetch, then asks the source the state names.
    void Update();
    // Asks `fileServerType` for the file: the CDN by its base URL, every other source by object
    // storage's. While the shared fetch still serves an earlier request, the request waits for the
    // next `Update`, so that no other request's body is ever taken for this file.
    void RequestRemoteFile(FileServerType fileServerType);
    // The fetch's result: null after its last failed attempt.
    void OnRemoteFileDataRet(const std::vector<std::uint8_t>* netData);
    // Idle, without callback or name; the answer of a request still in flight is dropped.
    void Clear();
    // As `Clear`, and lets go of the context and the fetch.
    void Dispose();

    InnerState State() const { return state_; }

private:
    bool IsSuccess(const std::vector<std::uint8_t>* netData) const;
    void Report(bool success, std::span<const std::uint8_t> body);

    InnerState state_ = InnerState::Idle;
    LoadResFileEvent loadResFileEvent_;
    std::string fileName_;
    std::optional<std::int32_t> expectedSize_;
    AppUpdaterContext* context_ = nullptr;
    HttpRequest* httpComponnent_ = nullptr;
    // Numbers the requests, so that only the answer of the latest one counts.
    std::uint64_t requestId_ = 0;
    // The fetch may outlive this object; its answer must then reach nobody.
    Tracked life_;
};

}  // namespace bingo
