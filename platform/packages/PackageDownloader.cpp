/*
 * Steps a list of bundle downloads through a limited set of slots. `BeginDownload` registers the
 * run, and each `Update` then settles finished fetches, fills free slots, reports progress and,
 * once nothing is left, ends the run. Answers go into each entry's cache; a refused one is tried
 * again at the other URL until the attempts run out. A callback may destroy the downloader, so
 * helpers that call one return false in that case and their callers leave without touching a
 * member.
 */
#include "platform/packages/PackageDownloader.h"

#include <algorithm>

#include "platform/packages/AssetPackage.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/packages/PackageError.h"

namespace pkg {

namespace {

// Runs a callback on a copy (it may replace or destroy its owner) and tells whether the owner lived.
template <class Callback, class... Args>
bool Notify(const engine::Tracked& owner, const Callback& callback, const Args&... args) {
    // An unset callback destroys nothing, so the owner counts as alive.
    if (!callback) return true;
    const engine::Liveness watch = owner.Watch();
    const Callback copy = callback;
    copy(args...);
    return !watch.expired();
}

}  // namespace

// `list_` is initialised before `entries_`, which refers into it, and keeps the list alive. At
// least one slot is kept, since with none no fetch could start and the run would not end.
PackageDownloader::PackageDownloader(std::shared_ptr<const DownloadList> list, int downloadingMaxNumber,
                                     int failedTryAgain, int timeoutSeconds)
    : list_(std::move(list)),
      entries_(*list_),
      maxConcurrent_(std::max(1, downloadingMaxNumber)),
      retries_(std::max(0, failedTryAgain)),
      timeoutSeconds_(timeoutSeconds),
      receivedBytes_(entries_.size(), 0) {
    for (const BundleDownloadEntry& entry : entries_) totalBytes_ += entry.sizeBytes;
}

PackageDownloader::~PackageDownloader() {
    AssetPackageSystem::UnregisterDownloader(*this);
    // Each fetch still in a slot has an open `MarkFetching` that must be matched here; destroying
    // the slots then aborts the fetches.
    for (const Slot& slot : slots_) entries_[slot.entry].cache->EndFetching(entries_[slot.entry].fileName);
}

void PackageDownloader::BeginDownload() {
    if (state_ != State::Idle) return;
    state_ = State::Running;
    AssetPackageSystem::RegisterDownloader(*this);
}

float PackageDownloader::Progress() const {
    if (totalBytes_ <= 0) return 0.0F;
    return static_cast<float>(static_cast<double>(CurrentDownloadBytes()) / static_cast<double>(totalBytes_));
}

std::int64_t PackageDownloader::CurrentDownloadBytes() const {
    std::int64_t sum = 0;
    for (const std::int64_t bytes : receivedBytes_) sum += bytes;
    return sum;
}

// Settling comes first so that freed slots are refilled in the same step, and progress precedes
// `Finish` so the last count is reported before the run ends.
void PackageDownloader::Update() {
    if (state_ != State::Running) return;
    if (!CompleteFinishedFetches()) return;
    if (!StartFetches()) return;
    if (!ReportProgressIfChanged()) return;
    if (slots_.empty() && nextEntry_ >= entries_.size()) Finish();
}

bool PackageDownloader::CompleteFinishedFetches() {
    // Finished slots move out first, because a retry appends to `slots_` and could invalidate an
    // iterator over it.
    std::vector<Slot> finished;
    for (auto slot = slots_.begin(); slot != slots_.end();) {
        const auto received = static_cast<std::int64_t>(slot->fetch->Data().size());
        std::int64_t& progress = receivedBytes_[slot->entry];
        // Progress does not fall back: for a 1000-byte entry, 600 bytes from one attempt stand
        // while a retry has 200, and 1200 received count as 1000.
        progress = std::max(progress, std::min(received, entries_[slot->entry].sizeBytes));
        if (slot->fetch->IsDone()) {
            finished.push_back(std::move(*slot));
            slot = slots_.erase(slot);
        } else {
            ++slot;
        }
    }
    for (const Slot& slot : finished) {
        const BundleDownloadEntry& entry = entries_[slot.entry];
        const std::optional<std::string> problem = TakeIntoCache(entry, *slot.fetch);
        entry.cache->EndFetching(entry.fileName);
        if (!problem) {
            receivedBytes_[slot.entry] = entry.sizeBytes;
            ++finishedCount_;
        } else if (slot.attempt < retries_) {
            // With `retries_` 2, attempts 0, 1 and 2 use the main, fallback and main URL; a
            // failure of attempt 2 is recorded as final.
            if (!StartAttempt(slot.entry, slot.attempt + 1)) return false;
        } else {
            const std::string& url = slot.attempt % 2 == 0 ? entry.mainUrl : entry.fallbackUrl;
            failures_.push_back({slot.entry, url + ": " + *problem});
        }
    }
    return true;
}

std::optional<std::string> PackageDownloader::TakeIntoCache(const BundleDownloadEntry& entry,
                                                            const FetchTransport::Fetch& fetch) {
    if (auto failure = fetch.Failure()) return failure;
    try {
        entry.cache->Store(entry.bundle, fetch.Data());
    } catch (const PackageError& error) {
        // A refused bundle becomes text like a transport failure, so both follow the same retry
        // path.
        return std::string(error.what());
    }
    return std::nullopt;
}

bool PackageDownloader::StartFetches() {
    while (static_cast<int>(slots_.size()) < maxConcurrent_ && nextEntry_ < entries_.size()) {
        const std::size_t index = nextEntry_++;
        const BundleDownloadEntry& entry = entries_[index];
        if (entry.cache->Has(entry.bundle)) {
            // Fetched meanwhile by a load that could not wait.
            receivedBytes_[index] = entry.sizeBytes;
            // Counted without a fetch, so `onStartDownloadFile` is not called for it.
            ++finishedCount_;
            continue;
        }
        if (!StartAttempt(index, 0)) return false;
    }
    return true;
}

bool PackageDownloader::StartAttempt(std::size_t index, int attempt) {
    const BundleDownloadEntry& entry = entries_[index];
    AssetPackage::AnnounceFetch(entry);
    entry.cache->MarkFetching(entry.fileName);
    const std::string& url = attempt % 2 == 0 ? entry.mainUrl : entry.fallbackUrl;
    // The slot is stored before the callback runs, so a destructor called from there finds the
    // fetch and ends its mark.
    slots_.push_back({index, attempt, AssetPackageSystem::Transport().Get(url, timeoutSeconds_)});
    return Notify(life_, onStartDownloadFile, entry.bundleName, entry.sizeBytes);
}

bool PackageDownloader::ReportProgressIfChanged() {
    const std::int64_t bytes = CurrentDownloadBytes();
    // The count matters too: a bundle of 0 bytes finishes without changing the sum.
    if (bytes == reportedBytes_ && finishedCount_ == reportedCount_) return true;
    reportedBytes_ = bytes;
    reportedCount_ = finishedCount_;
    return Notify(life_, onDownloadProgress, TotalDownloadCount(), finishedCount_, totalBytes_, bytes);
}

void PackageDownloader::Finish() {
    // Set before the callbacks, so they see `IsDone` as true.
    state_ = State::Done;
    AssetPackageSystem::UnregisterDownloader(*this);
    if (!failures_.empty()) {
        // Failures are stored in the order they occurred, which can differ from list order.
        const auto first =
            std::min_element(failures_.begin(), failures_.end(),
                             [](const Failure& a, const Failure& b) { return a.entry < b.entry; });
        if (!Notify(life_, onDownloadError, entries_[first->entry].bundleName, first->error)) return;
    }
    Notify(life_, onDownloadOver, failures_.empty());
}

}  // namespace pkg
