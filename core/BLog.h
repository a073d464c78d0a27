#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TextFormat.h"

namespace bingo {

enum class ELogLevel : std::int32_t { Log = 0, Warning = 1, Error = 2, Exception = 3 };

// The logging front door. It adds nothing to a line (no time, no level word) and hands it with its
// level to the sinks registered at start-up, in registration order, on the caller's thread. Lines
// logged before the first sink is registered are dropped. Callable from any thread: each line is
// delivered over a snapshot of the sink list, and sinks run outside any lock.
class BLog {
public:
    using Sink = std::function<void(ELogLevel, const std::string&)>;
    // A download the package system began: its info and the last recorded load location.
    using DownloadRecord = std::pair<std::string, std::string>;

    // There is no removal; a sink registered twice receives every line twice.
    static void RegisterCallback(Sink sink);

    // The check that no sink keeps the line is inline: such a call costs one relaxed load.
    static void Log(std::string_view info) {
        if (HasSinks()) Deliver(ELogLevel::Log, info);
    }
    // A null text is a misuse, like a null object below.
    static void Log(const char* info) {
        if (info == nullptr) throw std::invalid_argument("BLog::Log: info is null");
        Log(std::string_view(info));
    }
    static void LogDev(std::string_view info) { Log(info); }
    // The text form of an object (its `operator<<`); a null pointer is a misuse.
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) static void Log(const T* object) {
        if (object == nullptr) throw std::invalid_argument("BLog::Log: object is null");
        Log(*object);
    }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Log(const T& object) {
        if (!HasSinks()) return;
        std::ostringstream text;
        text << object;
        Log(std::string_view(text.str()));
    }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (HasSinks()) Log(TextFormat::Format(format, args...));
    }
    static void LogXul(std::string_view s);
    static void Warning(std::string_view info) {
        if (HasSinks()) Deliver(ELogLevel::Warning, info);
    }
    static void Error(std::string_view info) {
        if (HasSinks()) Deliver(ELogLevel::Error, info);
    }
    // `info`, a line break, then `ExToString(e)`.
    static void Exception(const std::exception& e, std::string_view info);
    static void Exception(const std::exception_ptr& e, std::string_view info);
    // "Ex = {0}: {1}": the error's full text form (type and message; no stack trace is kept), then
    // its message alone.
    static std::string ExToString(const std::exception& e);

    static void RecordAllDownloadsInfo(std::string_view downloadInfo, std::string_view lastDownPath);
    static void RemoveNormalDownload(std::string_view downloadInfoWithoutHash);
    // None when no download is recorded; otherwise every record in order, and the queue is emptied.
    static std::optional<std::vector<DownloadRecord>> GetAbnormalDownload();

    // Drops the sinks and the download records (tests start from a clean process state).
    static void ResetForTesting();

private:
    static bool HasSinks() { return sinkCount_.load(std::memory_order_relaxed) != 0; }
    static void Deliver(ELogLevel level, std::string_view text);

    // How many sinks are registered; kept beside the registry's list, readable without its lock.
    static inline std::atomic<std::size_t> sinkCount_{0};
};

}  // namespace bingo
