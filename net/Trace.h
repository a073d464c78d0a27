#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/TextFormat.h"
#include "net/ETracerLevel.h"
#include "net/TracerItem.h"
#include "platform/engine/Mutex.h"

namespace bingo {

// The levelled log of the network code, callable from any thread (the socket's I/O threads too).
// An entry below `Level` costs one comparison; any other entry is formatted with the composite rules
// ("{0}"), stamped with the time and the caller's file and line, and queued. `update` hands the
// queued entries, oldest first, to a callback; the network module drains it late in every frame.
//
//   Trace::Instance().warn("connect failed, host={0}", host);
//
// The queue keeps the newest `kMaxQueued` entries: older ones are dropped and counted, so a process
// in which nothing drains the log does not grow without end. A format that does not match its
// arguments throws std::invalid_argument to the caller and queues nothing.
class Trace {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using TraceUpdateCallback =
        std::function<void(TimePoint a_dataTime, ETracerLevel a_level, const std::string& a_context,
                           const std::string& a_file, int a_line)>;
    using Args = std::span<const TextFormat::Arg>;

    static constexpr std::size_t kMaxQueued = 4096;

    // A format text that remembers where it was written (by the compiler's built-ins: clang 14 has
    // no std::source_location).
    struct Format {
        std::string_view text;
        const char* file;
        int line;
        Format(const char* format, const char* file = __builtin_FILE(), int line = __builtin_LINE())
            : text(format), file(file), line(line) {}
        Format(std::string_view format, const char* file = __builtin_FILE(), int line = __builtin_LINE())
            : text(format), file(file), line(line) {}
    };

    static Trace& Instance();
    // Empties the queue, sets the level back to DEBUG and forgets the drops.
    static void ResetForTesting();

    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    template <class... A>
    void debug(Format format, const A&... args) {
        Enter(ETracerLevel::DEBUG, format, args...);
    }
    template <class... A>
    void trace(Format format, const A&... args) {
        Enter(ETracerLevel::TRACE, format, args...);
    }
    template <class... A>
    void warn(Format format, const A&... args) {
        Enter(ETracerLevel::WARN, format, args...);
    }
    template <class... A>
    void infor(Format format, const A&... args) {
        Enter(ETracerLevel::INFOR, format, args...);
    }
    template <class... A>
    void error(Format format, const A&... args) {
        Enter(ETracerLevel::ERROR, format, args...);
    }
    template <class... A>
    void fatal(Format format, const A&... args) {
        Enter(ETracerLevel::FATAL, format, args...);
    }
    // The argument-array forms.
    void debug(Format format, Args args) { EnterArgs(ETracerLevel::DEBUG, format, args); }
    void trace(Format format, Args args) { EnterArgs(ETracerLevel::TRACE, format, args); }
    void warn(Format format, Args args) { EnterArgs(ETracerLevel::WARN, format, args); }
    void infor(Format format, Args args) { EnterArgs(ETracerLevel::INFOR, format, args); }
    void error(Format format, Args args) { EnterArgs(ETracerLevel::ERROR, format, args); }
    void fatal(Format format, Args args) { EnterArgs(ETracerLevel::FATAL, format, args); }

    // Queues one entry as it stands.
    void _trace(ETracerLevel a_level, std::string a_context, std::string a_file, int a_line);

    // Hands every entry queued so far to `callback`, oldest first. The callback runs outside the
    // lock, so it may trace (its entries wait for the next `update`). When it throws, the entries not
    // yet delivered go back to the front of the queue and the error reaches the caller.
    void update(const TraceUpdateCallback& a_traceUpdateCb);

    ETracerLevel Level() const { return level_.load(std::memory_order_relaxed); }
    void SetLevel(ETracerLevel level) { level_.store(level, std::memory_order_relaxed); }

    std::size_t QueuedCount() const;
    // Entries dropped because the queue was full.
    std::uint64_t DroppedCount() const;

private:
    Trace() = default;
    bool Records(ETracerLevel level) const { return Level() <= level; }
    template <class... A>
    void Enter(ETracerLevel level, const Format& format, const A&... args) {
        if (!Records(level)) return;
        const TextFormat::Arg converted[] = {TextFormat::ToArg(args)..., TextFormat::Arg{}};
        Queue(level, format, TextFormat::FormatArgs(format.text, Args(converted, sizeof...(A))));
    }
    void EnterArgs(ETracerLevel level, const Format& format, Args args) {
        if (!Records(level)) return;
        Queue(level, format, TextFormat::FormatArgs(format.text, args));
    }
    void Queue(ETracerLevel level, const Format& format, std::string message);

    std::atomic<ETracerLevel> level_{ETracerLevel::DEBUG};
    mutable engine::Mutex mutex_;
    std::deque<TracerItem> m_traceQueue BINGO_GUARDED_BY(mutex_);
    std::uint64_t dropped_ BINGO_GUARDED_BY(mutex_) = 0;
};

}  // namespace bingo
