#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine::ui {

// Sends a UI event to the components that handle it: those of one object, or those of the first
// object from a starting object up through its parents that has any. Only active, enabled
// components receive events.
class ExecuteEvents {
public:
    template <class Handler>
    static std::vector<Handler*> HandlersOn(const GameObject& object) {
        std::vector<Handler*> handlers;
        // A copy: a handler may add components.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const auto components = object.Components();
        for (const auto& component : components) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
        }
        return handlers;
    }

    // Calls `call(handler)` on every handler of `target`; false when it has none.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, Call&& call) {
        if (target == nullptr) return false;
        const auto handlers = HandlersOn<Handler>(*target);
        for (Handler* handler : handlers) call(*handler);
        return !handlers.empty();
    }

    // The first object from `start` upwards that has a handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* node = start; node != nullptr; node = node->Parent()) {
            if (!HandlersOn<Handler>(*node).empty()) return node;
        }
        return nullptr;
    }

    // Sends the event to the first object from `start` upwards that handles it; returns that object.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
        GameObject* target = GetEventHandler<Handler>(start);
        Execute<Handler>(target, call);
        return target;
    }
};

}  // namespace engine::ui
