#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Tracked.h"
#include "platform/packages/BundleDownloadEntry.h"
#include "platform/packages/FetchTransport.h"

namespace pkg {

// One download run over a list of bundles: at most `downloadingMaxNumber` fetched at once, each tried
// again up to `failedTryAgain` times (alternating main and fallback URL), each request bounded by
// `timeoutSeconds`. A bundle enters the cache only when its size and SHA-256 match its manifest.
// Stepped once per frame by the package system; every callback runs on the main thread:
//   onStartDownloadFile  each time a fetch of a bundle starts
//   onDownloadProgress   whenever the finished bytes or the finished count changed
//   onDownloadError      once, at the end of a run with failed bundles, naming the first in list order
//   onDownloadOver       once at the end: true when every bundle arrived, false right after the error
// Destroying the downloader ends its run without further callbacks.
class PackageDownloader {
public:
    using StartDownloadFileCallback =
        std::function<void(const std::string& bundleName, std::int64_t sizeBytes)>;
    using DownloadProgressCallback =
        std::function<void(int totalDownloadCount, int currentDownloadCount, std::int64_t totalDownloadBytes,
                           std::int64_t currentDownloadBytes)>;
    using DownloadErrorCallback =
        std::function<void(const std::string& bundleName, const std::string& error)>;
    using DownloadOverCallback = std::function<void(bool isSucceed)>;

    StartDownloadFileCallback onStartDownloadFile;
    DownloadProgressCallback onDownloadProgress;
    DownloadErrorCallback onDownloadError;
    DownloadOverCallback onDownloadOver;

    PackageDownloader(std::shared_ptr<const DownloadList> list, int downloadingMaxNumber, int failedTryAgain,
                      int timeoutSeconds);
    ~PackageDownloader();
    PackageDownloader(const PackageDownloader&) = delete;
    PackageDownloader& operator=(const PackageDownloader&) = delete;

    // Starts the run; the first fetches start at the next step. A second call does nothing.
    void BeginDownload();

    // Current bytes over total bytes; 0 for a run of no bytes.
    float Progress() const;
    int TotalDownloadCount() const { return static_cast<int>(entries_.size()); }
    int CurrentDownloadCount() const { return finishedCount_; }
    std::int64_t TotalDownloadBytes() const { return totalBytes_; }
    std::int64_t CurrentDownloadBytes() const;

    bool IsDone() const { return state_ == State::Done; }
    bool Succeeded() const { return IsDone() && failures_.empty(); }

    // One step of the run (the package system calls it once per frame).
    void Update();

private:
    enum class State { Idle, Running, Done };
    struct Slot {
        std::size_t entry;
        int attempt;
        std::unique_ptr<FetchTransport::Fetch> fetch;
    };
    struct Failure {
        std::size_t entry;
        std::string error;
    };

    // Each returns false when a callback destroyed this downloader.
    bool CompleteFinishedFetches();
    bool StartFetches();
    bool StartAttempt(std::size_t entry, int attempt);
    bool ReportProgressIfChanged();
    void Finish();
    // The reason the answer cannot be taken, or none once it is in the cache.
    std::optional<std::string> TakeIntoCache(const BundleDownloadEntry& entry,
                                             const FetchTransport::Fetch& fetch);

    std::shared_ptr<const DownloadList> list_;
    const DownloadList& entries_;
    int maxConcurrent_;
    int retries_;
    int timeoutSeconds_;
    State state_ = State::Idle;
    std::size_t nextEntry_ = 0;
    std::vector<Slot> slots_;
    std::vector<std::int64_t> receivedBytes_;  // per entry, the most any attempt received
    std::vector<Failure> failures_;
    int finishedCount_ = 0;
    std::int64_t totalBytes_ = 0;
    int reportedCount_ = 0;
    std::int64_t reportedBytes_ = 0;
    engine::Tracked life_;
};

}  // namespace pkg
