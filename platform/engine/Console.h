#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Mutex.h"

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// The engine console. Safe to call from any thread: log sinks run on their caller's thread.
class Console {
public:
    // The log-message notification: message, stack text, type.
    using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;
    using ListenerId = std::uint64_t;

    explicit Console(bool echo = false) : echo_(echo) {}

    void Log(std::string_view message) { Write(LogType::Log, message, {}); }
    void Warning(std::string_view message) { Write(LogType::Warning, message, {}); }
    void Error(std::string_view message) { Write(LogType::Error, message, {}); }
    void Exception(std::string_view message, std::string_view stack = {}) {
        Write(LogType::Exception, message, stack);
    }
    void Write(LogType type, std::string_view message, std::string_view stack);

    ListenerId AddListener(Listener listener);
    void RemoveListener(ListenerId id);

    // Echo lines to standard error (the program does; tests keep quiet).
    void SetEcho(bool echo);

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<const Listener> listener;
    };
    Mutex mutex_;
    std::vector<Entry> listeners_ BINGO_GUARDED_BY(mutex_);
    ListenerId nextId_ BINGO_GUARDED_BY(mutex_) = 1;
    bool echo_ BINGO_GUARDED_BY(mutex_) = false;
};

// The console of the running engine, or a process-wide one that echoes to standard error when no
// engine exists (code that logs before or after the engine's life).
Console& CurrentConsole();

const char* ToString(LogType type);

}  // namespace engine
