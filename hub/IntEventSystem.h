#pragma once

#include <any>
#include <cstdint>
#include <unordered_map>

#include "core/Delegate.h"
#include "hub/Event.h"

namespace bingo {

using EventHandler = Handler<const std::any&>;

// The payload of an event as T, or null when it holds something else (or nothing).
template <class T>
const T* EventPayloadAs(const std::any& payload) {
    return std::any_cast<T>(&payload);
}

// The in-process event bus: a map from a 32-bit key to a multicast handler of one payload.
// Main thread only.
class IntEventSystem {
public:
    // Appends; a handler registered twice runs twice per event.
    static void Register(std::int32_t key, EventHandler handler);
    static void Register(Event key, EventHandler handler) {
        Register(static_cast<std::int32_t>(key), std::move(handler));
    }
    // Removes the last equal registration; the key goes when its last handler does.
    static void UnRegister(std::int32_t key, const EventHandler& handler);
    static void UnRegister(Event key, const EventHandler& handler) {
        UnRegister(static_cast<std::int32_t>(key), handler);
    }
    // Runs the key's handlers as they were registered when the call began, in registration order.
    // A handler's error stops the rest, is logged, and reaches the sender only in developer builds.
    static void Send(Event key, const std::any& payload = {}) {
        Send(static_cast<std::int32_t>(key), payload);
    }
    static void Send(std::int32_t key, const std::any& payload = {});

    static bool HasHandlers(std::int32_t key);
    static bool HasHandlers(Event key) { return HasHandlers(static_cast<std::int32_t>(key)); }
    static void ResetForTesting();

private:
    static std::unordered_map<std::int32_t, Delegate<const std::any&>>& ListenerMap();
};

}  // namespace bingo
