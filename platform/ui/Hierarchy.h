#pragma once

#include <vector>

#include "platform/engine/GameObject.h"

namespace engine::ui {

// Walks of the object tree in hierarchy order: depth first, parents before children, children in
// their order (the order in which the UI is drawn, the later on top).
class Hierarchy {
public:
    // `root` and every object below it; with `includeInactive` false, inactive objects and everything
    // below them are left out.
    static std::vector<GameObject*> DepthFirst(GameObject& root, bool includeInactive);
    // The same over every top-level object of the running engine.
    static std::vector<GameObject*> Scene(bool includeInactive);

    template <class T>
    static std::vector<T*> ComponentsInChildren(GameObject& root, bool includeInactive) {
        std::vector<T*> found;
        for (GameObject* object : DepthFirst(root, includeInactive)) {
            for (T* component : object->GetComponents<T>()) found.push_back(component);
        }
        return found;
    }
    // The first component of kind T on `object` or the nearest ancestor that has one.
    template <class T>
    static T* InParents(const GameObject& object) {
        for (const GameObject* node = &object; node != nullptr; node = node->Parent()) {
            if (T* found = node->GetComponent<T>()) return found;
        }
        return nullptr;
    }
};

}  // namespace engine::ui
