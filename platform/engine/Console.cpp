/*
 * Passes each message to standard error, when echo is on, and to the registered listeners on the
 * calling thread. The mutex covers only the listener list, the next id and the echo flag; printing
 * and the listeners run after it is released.
 */
#include "platform/engine/Console.h"

#include <cstdio>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"

namespace engine {

void Console::Write(LogType type, std::string_view message, std::string_view stack) {
    std::vector<std::shared_ptr<const Listener>> snapshot;
    bool echo = false;
    {
        MutexLock lock(mutex_);
        snapshot.reserve(listeners_.size());
        // Copying the shared pointers keeps each function alive if it is removed meanwhile, so a
        // listener may still get a message already under way after its removal. Calling outside
        // the lock lets a listener log, add or remove listeners without deadlock.
        for (const auto& entry : listeners_) snapshot.push_back(entry.listener);
        echo = echo_;
    }
    if (echo) {
        // One fprintf per line keeps lines from different threads whole.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
    }
    const std::string text(message);
    const std::string stackText(stack);
    for (const auto& listener : snapshot) (*listener)(text, stackText, type);
}

Console::ListenerId Console::AddListener(Listener listener) {
    MutexLock lock(mutex_);
    // Ids only count up, so a stale id cannot remove a later listener.
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return id;
}

void Console::RemoveListener(ListenerId id) {
    MutexLock lock(mutex_);
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

void Console::SetEcho(bool echo) {
    MutexLock lock(mutex_);
    echo_ = echo;
}

Console& CurrentConsole() {
    // Looked up at each call, so do not keep the reference beyond the engine's life.
    if (Engine* engine = Engine::TryCurrent()) return engine->GetConsole();
    static Console fallback(/*echo=*/true);
    return fallback;
}

namespace {

constexpr engine::EnumName<LogType> kNames[] = {{LogType::Log, "log"},
                                                {LogType::Warning, "warning"},
                                                {LogType::Error, "error"},
                                                {LogType::Exception, "exception"}};

}  // namespace

const char* ToString(LogType type) { return engine::EnumNameOr(type, kNames, "log"); }

}  // namespace engine
