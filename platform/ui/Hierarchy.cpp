/*
 * Lists objects depth-first, parents before children, for one tree or for all roots of the running
 * engine; without an engine the list is empty.
 */
#include "platform/ui/Hierarchy.h"

#include "platform/engine/Engine.h"

namespace engine::ui {

std::vector<GameObject*> Hierarchy::DepthFirst(GameObject& root, bool includeInactive) {
    std::vector<GameObject*> order;
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        // Skipping an object skips everything below it too, as its children are never pushed.
        if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy())) continue;
        order.push_back(object);
        const auto children = object->Children();
        // Pushed in reverse because the last one in is taken first: children A, B go in as B, A
        // and come out as A, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    return order;
}

std::vector<GameObject*> Hierarchy::Scene(bool includeInactive) {
    std::vector<GameObject*> order;
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return order;
    for (GameObject* root : engine->RootObjects()) {
        const auto below = DepthFirst(*root, includeInactive);
        order.insert(order.end(), below.begin(), below.end());
    }
    return order;
}

}  // namespace engine::ui
