/*
 * Runs one download job at a time and turns its callbacks into bus events. AddTask has the package
 * manager build a downloader, hooks the callbacks and starts it. From then on the job drives the
 * On... methods, which log, add up bytes and send events. The job pointer and the two byte
 * counters are the shared state, and AddTask sets all three before the download begins.
 */
#include "assets/DownloadManager.h"

#include <cmath>

#include "assets/PackageManager.h"
#include "core/BLog.h"
#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

PackageManager& Packages() {
    PackageManager* manager = GameEntity::PackageManager();
    if (manager == nullptr) throw std::logic_error("DownloadManager: there is no package manager");
    return *manager;
}

}  // namespace

bool DownloadManager::NeedDownload(const std::vector<std::string>& identifier) {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    return Packages().NeedDownload(identifier);
}

void DownloadManager::AddTask(const std::vector<std::string>& identifier) {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    // If creating the downloader throws, the assignment never happens and the previous job stays
    // held. Otherwise the previous job is destroyed here.
    job_ = Packages().CreatePatchDownloader(identifier, kDownloadingMaxNumber, kFailedTryAgain);
    // The job has to sit in job_ before it begins, because the hooked callbacks compare against
    // job_ and would drop anything raised earlier.
    Hook(*job_);
    downloadedBytes_ = 0;
    flux_ = 0;
    job_->BeginDownload();
}

void DownloadManager::Hook(pkg::PackageDownloader& job) {
    // Each callback checks that its job is still the one held.
    const pkg::PackageDownloader* const current = &job;
    job.onStartDownloadFile = [this, current](const std::string& fileName, std::int64_t sizeBytes) {
        if (job_.get() == current) OnStartDownloadFile(fileName, sizeBytes);
    };
    job.onDownloadProgress = [this, current](int totalCount, int count, std::int64_t totalBytes,
                                             std::int64_t bytes) {
        if (job_.get() == current) OnDownloadProgress(totalCount, count, totalBytes, bytes);
    };
    job.onDownloadError = [this, current](const std::string& fileName, const std::string& error) {
        if (job_.get() == current) OnDownloadError(fileName, error);
    };
    job.onDownloadOver = [this, current](bool isSucceed) {
        if (job_.get() == current) OnDownloadOver(isSucceed);
    };
}

float DownloadManager::RoundProgress(float fraction) {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    // The default rounding mode breaks ties to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(fraction) * 1000.0) / 1000.0);
}

float DownloadManager::Progress() const {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    return job_ ? RoundProgress(job_->Progress()) : 0.0F;
}

float DownloadManager::Progress(std::int64_t& cur, std::int64_t& max) const {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    cur = job_ ? job_->CurrentDownloadBytes() : 0;
    max = job_ ? job_->TotalDownloadBytes() : 0;
    return Progress();
}

void DownloadManager::Shutdown() {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    // The byte counters keep their old values; AddTask zeroes them for the next job.
    job_.reset();
}

void DownloadManager::OnStartDownloadFile(const std::string& fileName, std::int64_t sizeBytes) {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    BLog::LogFormat("DownloadManager::OnStartDownloadFile filename={0}, size={1}(bytes)", fileName,
                    sizeBytes);
    BLog::RemoveNormalDownload(fileName);
}

void DownloadManager::OnDownloadProgress(int /*totalDownloadCount*/, int /*currentDownloadCount*/,
                                         std::int64_t /*totalDownloadBytes*/,
                                         std::int64_t currentDownloadBytes) {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    if (!job_) return;
    // Bytes since the last event: the growth since the previous callback plus what was carried
    // over. With a total of 1,000,000, a callback at 600 carries 600 (0.0006, no event); the next
    // at 1,100 makes 500 + 600 = 1,100 (0.0011), which sends an event and resets the carry to 0.
    const std::int64_t flux = currentDownloadBytes - downloadedBytes_ + flux_;
    downloadedBytes_ = currentDownloadBytes;
    flux_ = flux;
    const std::int64_t total = job_->TotalDownloadBytes();
    // A run of no bytes has no fraction to report.
    if (total <= 0) return;
    if (static_cast<float>(flux) / static_cast<float>(total) >= 0.001F) {
        IntEventSystem::Send(Event::DownloadProgress,
                             static_cast<float>(currentDownloadBytes) / static_cast<float>(total));
        flux_ = 0;
    }
}

void DownloadManager::OnDownloadError(const std::string& fileName, const std::string& error) {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    BLog::Log("DownloadManager::OnDownloadError erro=" + error + ", filename=" + fileName);
    IntEventSystem::Send(Event::DownloadError);
}

void DownloadManager::OnDownloadOver(bool isSucceed) {
    BINGO_MAIN_THREAD_ONLY("DownloadManager");
    // A failed run was reported by the error callback just before.
    if (!isSucceed) return;
    // The finished job stays held, so Progress still reads from it until Shutdown or the next
    // AddTask.
    BLog::Log("DownloadManager::OnDownloadOver");
    IntEventSystem::Send(Event::DownloadOver);
}

}  // namespace bingo
