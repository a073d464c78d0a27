#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Tracked.h"
#include "platform/engine/Object.h"
#include "updater/DeferredDownloadConfig.h"
#include "updater/FileDesc.h"
#include "updater/FileServerType.h"

namespace bingo {

class HttpDownloadComponent;

// Fetches one manifest entry to its place under the writable root: a local file that already has
// the entry's digest counts as fetched; otherwise the first CDN, then the second, then object storage,
// each with the component's whole retry cycle, resuming whatever the last source left. One result
// per file. The owner steps it with `Update` once per frame; main thread only.
class FileDownloader {
public:
    enum class InnerState : std::int32_t {
        Idle = 0,
        StartDownloadFromCDN = 1,
        DownloadingFromCDN = 2,
        StartDownloadFromCDN2 = 3,
        DownloadingFromCDN2 = 4,
        StartDownloadFromOSS = 5,
        DownloadingFromOSS = 6,
        DownloadFailure = 7,
        DownloadSuccess = 8,
    };
    using FileDownloadCallBack = std::function<void(bool success)>;

    // The component is used, not owned; `sources` gives the three base URLs.
    FileDownloader(HttpDownloadComponent& downloadCore, DeferredDownloadConfig sources);
    ~FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    void SetDownloadCallBack(FileDownloadCallBack callback) { callBack_ = std::move(callback); }
    // Ignored unless idle; the result comes from a later `Update`.
    void Download(const FileDesc& fileDesc);
    void Collect(const FileDesc& fileDesc);
    // The pre-check: done when the local file already has the entry's digest.
    void DownloadInternal();
    void Update();

    bool IsWorking() const { return state_ != InnerState::Idle; }
    float GetProgress() const;
    // Idle without an entry; a download of ours still running in the component ends unheard.
    void Clear();

    InnerState State() const { return state_; }
    // base + "/" + the remote name in URL form, for the source's base URL.
    std::string GetDownloadUrl(FileServerType fileServerType) const;
    // The entry's final path under the writable root; none for a name that may not be a path there.
    static std::optional<std::string> LocalPathOf(const FileDesc& fileDesc);

private:
    void StartFrom(FileServerType fileServerType, InnerState downloading);
    void OnCoreCompleted(bool success);
    void Report(bool success);

    FileDownloadCallBack callBack_;
    engine::Weak<HttpDownloadComponent> downloadCore_;
    InnerState state_ = InnerState::Idle;
    std::optional<FileDesc> curDownloadInfo_;
    DeferredDownloadConfig sources_;
    // Tells a completion of the component that arrives after this object went to nobody.
    Tracked life_;
};

}  // namespace bingo
