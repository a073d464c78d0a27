/*
 * Passes each log line to the registered sinks and keeps a queue of recorded downloads.
 * Registration swaps in a new immutable list under a mutex; delivery copies the pointer under that
 * mutex and runs the sinks after releasing it, so a sink may itself log or register without
 * deadlock. An atomic count beside the list lets a call stop early when there is no sink. The
 * download queue has no lock; recording and removing a download are also logged through the sinks.
 */
#include "core/BLog.h"

#include "platform/engine/Errors.h"
#include "platform/engine/Mutex.h"

namespace bingo {

namespace {

using SinkList = std::vector<BLog::Sink>;

// The list is const and shared: a change replaces the pointer, and a delivery that holds the old
// list keeps it alive until its last sink returns.
struct SinkRegistry {
    engine::Mutex mutex;
    std::shared_ptr<const SinkList> sinks BINGO_GUARDED_BY(mutex) = std::make_shared<const SinkList>();
};

// The line as the sinks receive it, one per thread and reused, so that delivering a line allocates
// nothing once the buffer has grown; a sink that logs gets a buffer of its own.
constexpr std::size_t kKeptLineCapacity = 4096;
thread_local std::string deliveredLine;
// Tells a nested call on this thread that `deliveredLine` is in use; overwriting it would change
// the string that the outer call's sinks are still reading.
thread_local bool delivering = false;

SinkRegistry& Sinks() {
    static SinkRegistry registry;
    return registry;
}

// Used on the main thread only, as the package system and the download manager are.
std::deque<BLog::DownloadRecord>& DownloadQueue() {
    static std::deque<BLog::DownloadRecord> queue;
    return queue;
}

}  // namespace

void BLog::RegisterCallback(Sink sink) {
    auto& registry = Sinks();
    engine::MutexLock lock(registry.mutex);
    auto next = std::make_shared<SinkList>(*registry.sinks);
    next->push_back(std::move(sink));
    const std::size_t count = next->size();
    registry.sinks = std::move(next);
    // Stored while the lock is held, so that two threads registering at once leave a count that
    // matches the final list.
    sinkCount_.store(count, std::memory_order_release);
}

void BLog::Deliver(ELogLevel level, std::string_view text) {
    if (!HasSinks()) return;
    std::shared_ptr<const SinkList> snapshot;
    {
        auto& registry = Sinks();
        engine::MutexLock lock(registry.mutex);
        snapshot = registry.sinks;
    }
    // The count was read before the lock was taken, so a reset in between can leave an empty list
    // here.
    if (snapshot->empty()) return;
    if (delivering) {
        const std::string line(text);
        for (const Sink& sink : *snapshot) sink(level, line);
        return;
    }
    // The destructor restores the flag even when a sink throws; otherwise later lines on this
    // thread would all take the allocating path above. A 10,000-byte line also gives up its buffer
    // here, since its capacity exceeds 4096.
    struct Delivering {
        Delivering() { delivering = true; }
        ~Delivering() {
            delivering = false;
            if (deliveredLine.capacity() > kKeptLineCapacity) std::string().swap(deliveredLine);
        }
    } guard;
    deliveredLine.assign(text);
    for (const Sink& sink : *snapshot) sink(level, deliveredLine);
}

void BLog::LogXul(std::string_view s) {
    if (HasSinks()) Deliver(ELogLevel::Log, "XULTEST: " + std::string(s));
}

void BLog::Exception(const std::exception& e, std::string_view info) {
    if (!HasSinks()) return;
    Deliver(ELogLevel::Exception, std::string(info) + "\n" + ExToString(e));
}

// The type inside the pointer can be reached only by rethrowing it. A null pointer is handled
// first, because rethrowing null is undefined behaviour.
void BLog::Exception(const std::exception_ptr& e, std::string_view info) {
    if (!e) {
        Deliver(ELogLevel::Exception, std::string(info) + "\nEx = no error: no error");
        return;
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& error) {
        Exception(error, info);
    } catch (...) {
        Deliver(ELogLevel::Exception, std::string(info) + "\nEx = unknown exception: unknown exception");
    }
}

std::string BLog::ExToString(const std::exception& e) {
    return TextFormat::Format("Ex = {0}: {1}", engine::DescribeException(e), e.what());
}

void BLog::RecordAllDownloadsInfo(std::string_view downloadInfo, std::string_view lastDownPath) {
    Log("BLog::RecordAllDownloadsInfo info=" + std::string(downloadInfo) +
        " path=" + std::string(lastDownPath));
    DownloadQueue().emplace_back(std::string(downloadInfo), std::string(lastDownPath));
}

void BLog::RemoveNormalDownload(std::string_view downloadInfoWithoutHash) {
    Log("BLog::RemoveNormalDownload info=" + std::string(downloadInfoWithoutHash));
    auto& queue = DownloadQueue();
    const std::size_t count = queue.size();
    if (count == 0) return;
    // One turn of the queue: records ahead of the match move to the tail in their old order.
    std::size_t step = 0;
    // With A, B, C and B to remove, A goes to the tail, B is dropped at step 1, and C, A remains.
    // Without a match the full turn restores the order and `step` equals `count`.
    for (; step < count; ++step) {
        DownloadRecord head = std::move(queue.front());
        queue.pop_front();
        if (head.first == downloadInfoWithoutHash) break;
        queue.push_back(std::move(head));
    }
    if (step >= 2) {
        Log("To Remove Info Not At Head: " + std::string(downloadInfoWithoutHash));
        if (step == count)
            Log("To Remove Info Not Find In Queue " + std::string(downloadInfoWithoutHash) + " ");
    }
}

std::optional<std::vector<BLog::DownloadRecord>> BLog::GetAbnormalDownload() {
    auto& queue = DownloadQueue();
    if (queue.empty()) return std::nullopt;
    std::vector<DownloadRecord> records(std::make_move_iterator(queue.begin()),
                                        std::make_move_iterator(queue.end()));
    // The move left the records in place with their strings moved out, so they are dropped here.
    queue.clear();
    return records;
}

void BLog::ResetForTesting() {
    {
        auto& registry = Sinks();
        engine::MutexLock lock(registry.mutex);
        registry.sinks = std::make_shared<const SinkList>();
        sinkCount_.store(0, std::memory_order_release);
    }
    DownloadQueue().clear();
}

}  // namespace bingo
