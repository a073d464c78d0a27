/*
 * Keeps one process-wide map from event key to handlers and delivers each event synchronously
 * inside Send. Register creates a key's entry and UnRegister erases it with the last handler, so
 * the mere presence of a key means that someone listens. Send relies on GameEntity's developer
 * flag to decide whether a handler's error goes on to the sender.
 */
#include "hub/IntEventSystem.h"

#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "platform/engine/Errors.h"
#include "platform/engine/MainThread.h"

namespace bingo {

std::unordered_map<std::int32_t, Delegate<const std::any&>>& IntEventSystem::ListenerMap() {
    static std::unordered_map<std::int32_t, Delegate<const std::any&>> map = [] {
        std::unordered_map<std::int32_t, Delegate<const std::any&>> created;
        created.reserve(50);
        return created;
    }();
    return map;
}

void IntEventSystem::Register(std::int32_t key, EventHandler handler) {
    BINGO_MAIN_THREAD_ONLY("IntEventSystem");
    ListenerMap()[key].Add(std::move(handler));
}

void IntEventSystem::UnRegister(std::int32_t key, const EventHandler& handler) {
    BINGO_MAIN_THREAD_ONLY("IntEventSystem");
    auto& map = ListenerMap();
    const auto found = map.find(key);
    if (found == map.end()) return;
    found->second.Remove(handler);
    // HasHandlers tests only for the key, so an empty delegate left here would make it answer
    // true.
    if (found->second.Empty()) map.erase(found);
}

void IntEventSystem::Send(std::int32_t key, const std::any& payload) {
    BINGO_MAIN_THREAD_ONLY("IntEventSystem");
    auto& map = ListenerMap();
    const auto found = map.find(key);
    // Uses find because operator[] would add an empty entry for a key without listeners.
    if (found == map.end()) return;
    // A copy: handlers may unregister the last handler of this key, which erases the entry.
    const Delegate<const std::any&> listeners = found->second;
    try {
        listeners.Invoke(payload);
    } catch (...) {
        // Message then stack trace, with nothing between; no stack trace is kept in this build.
        BLog::Error(engine::ExceptionMessage(std::current_exception()));
        // Rethrows the original exception; otherwise the sender carries on as if delivery had
        // succeeded.
        if (GameEntity::Dev()) throw;
    }
}

bool IntEventSystem::HasHandlers(std::int32_t key) {
    BINGO_MAIN_THREAD_ONLY("IntEventSystem");
    return ListenerMap().contains(key);
}

void IntEventSystem::ResetForTesting() { ListenerMap().clear(); }

}  // namespace bingo
