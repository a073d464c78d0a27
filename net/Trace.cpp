/*
 * Buffers log entries from any thread in one bounded queue and hands them over in batches. `Queue`
 * shortens the file path and `_trace` stamps and appends the entry under the lock; `update` takes
 * the whole queue and delivers it without holding the lock. The level is atomic and lies outside
 * that lock.
 */
#include "net/Trace.h"

#include "platform/engine/EnumNames.h"

namespace bingo {

namespace {

// The file's own name: build paths differ between machines.
std::string BaseName(const char* path) {
    // A null path gives "", and both separators count: "a/b\c.cpp" becomes "c.cpp".
    const std::string_view text = path == nullptr ? std::string_view{} : std::string_view(path);
    const std::size_t slash = text.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

}  // namespace

namespace {

constexpr engine::EnumName<ETracerLevel> kNames[] = {
    {ETracerLevel::DEBUG, "DEBUG"}, {ETracerLevel::TRACE, "TRACE"}, {ETracerLevel::WARN, "WARN"},
    {ETracerLevel::INFOR, "INFOR"}, {ETracerLevel::ERROR, "ERROR"}, {ETracerLevel::FATAL, "FATAL"},
    {ETracerLevel::MAX, "MAX"}};

}  // namespace

// A value missing from the table gives "Unknown".
const char* ToString(ETracerLevel level) { return engine::EnumNameOr(level, kNames, "Unknown"); }

Trace& Trace::Instance() {
    static Trace instance;
    return instance;
}

void Trace::ResetForTesting() {
    Trace& instance = Instance();
    instance.SetLevel(ETracerLevel::DEBUG);
    engine::MutexLock lock(instance.mutex_);
    instance.m_traceQueue.clear();
    instance.dropped_ = 0;
}

void Trace::Queue(ETracerLevel level, const Format& format, std::string message) {
    _trace(level, std::move(message), BaseName(format.file), format.line);
}

void Trace::_trace(ETracerLevel a_level, std::string a_context, std::string a_file, int a_line) {
    // Built before locking to keep the lock short. Two threads may therefore queue entries in a
    // slightly different order than their times.
    TracerItem item{std::chrono::system_clock::now(), a_level, std::move(a_file), a_line,
                    std::move(a_context)};
    engine::MutexLock lock(mutex_);
    // At 4096 entries the oldest goes first, so the size is 4096 again after the push.
    if (m_traceQueue.size() >= kMaxQueued) {
        m_traceQueue.pop_front();
        ++dropped_;
    }
    m_traceQueue.push_back(std::move(item));
}

void Trace::update(const TraceUpdateCallback& a_traceUpdateCb) {
    std::deque<TracerItem> batch;
    {
        engine::MutexLock lock(mutex_);
        batch.swap(m_traceQueue);
    }
    try {
        while (!batch.empty()) {
            // Taken before the call: an entry whose callback throws is not offered again.
            const TracerItem item = std::move(batch.front());
            batch.pop_front();
            // With an empty callback the entries are still removed, and so discarded.
            if (a_traceUpdateCb)
                a_traceUpdateCb(item.m_dataTime, item.m_level, item.m_context, item.m_file, item.m_line);
        }
    } catch (...) {
        // The entries after the one that failed were not delivered: they go back before anything
        // queued meanwhile, still within the bound.
        engine::MutexLock lock(mutex_);
        // Walking backwards keeps the order: with C and D left and E newly queued, D then C go to
        // the front, giving C, D, E.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) m_traceQueue.push_front(std::move(*it));
        // With 4000 entries returned and 200 new ones, the oldest 104 are dropped and counted.
        while (m_traceQueue.size() > kMaxQueued) {
            m_traceQueue.pop_front();
            ++dropped_;
        }
        throw;
    }
}

std::size_t Trace::QueuedCount() const {
    engine::MutexLock lock(mutex_);
    return m_traceQueue.size();
}

std::uint64_t Trace::DroppedCount() const {
    engine::MutexLock lock(mutex_);
    return dropped_;
}

}  // namespace bingo
