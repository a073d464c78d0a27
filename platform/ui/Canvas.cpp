/*
 * Answers sorting and camera questions by walking up the chain of parent canvases, which is looked
 * up afresh on each call.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Hierarchy.h"

namespace engine::ui {

bool Canvas::IsRootCanvas() const { return ParentCanvasOf(GetGameObject()) == nullptr; }

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    const Canvas* parent = ParentCanvasOf(GetGameObject());
    return parent == nullptr ? sortingOrder : parent->EffectiveSortingOrder();
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = this;
    // Stops at the first canvas that overrides sorting, or else at the root; that canvas's render
    // mode and camera decide, not those of the nested one.
    while (!root->overrideSorting && ParentCanvasOf(root->GetGameObject()) != nullptr) {
        root = ParentCanvasOf(root->GetGameObject());
    }
    return root->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : root->WorldCamera();
}

Canvas* Canvas::ParentCanvasOf(const GameObject& object) {
    // Starts at the parent, so a canvas on the object itself is not counted.
    return object.Parent() == nullptr ? nullptr : Hierarchy::InParents<Canvas>(*object.Parent());
}

Canvas* Canvas::CanvasOf(const GameObject& object) { return Hierarchy::InParents<Canvas>(object); }

}  // namespace engine::ui
