#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/packages/PackageDownloader.h"

namespace bingo {

// The start-up's one tag-download job: a downloader over both packages whose callbacks become bus
// events (`DownloadProgress` at most once per 0.1 % of the bytes, `DownloadError`, `DownloadOver`).
// Callbacks of a job it no longer holds are ignored. Main thread only.
class DownloadManager {
public:
    static constexpr int kDownloadingMaxNumber = 5;
    static constexpr int kFailedTryAgain = 3;

    DownloadManager() = default;
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    bool NeedDownload(const std::vector<std::string>& identifier);
    // Replaces the job by a new run over the tags and begins it.
    void AddTask(const std::vector<std::string>& identifier);
    // The job's progress fraction rounded to 3 places (half to even); 0 without a job.
    float Progress() const;
    // Also writes the job's current and total bytes (0 and 0 without a job).
    float Progress(std::int64_t& cur, std::int64_t& max) const;
    // Drops the job.
    void Shutdown();
    // The fraction widened to double, rounded to 3 places half to even, narrowed again.
    static float RoundProgress(float fraction);
    bool HasJob() const { return job_ != nullptr; }

    void OnStartDownloadFile(const std::string& fileName, std::int64_t sizeBytes);
    void OnDownloadProgress(int totalDownloadCount, int currentDownloadCount, std::int64_t totalDownloadBytes,
                            std::int64_t currentDownloadBytes);
    void OnDownloadError(const std::string& fileName, const std::string& error);
    void OnDownloadOver(bool isSucceed);

private:
    void Hook(pkg::PackageDownloader& job);

    std::unique_ptr<pkg::PackageDownloader> job_;
    std::int64_t downloadedBytes_ = 0;
    std::int64_t flux_ = 0;
};

}  // namespace bingo
