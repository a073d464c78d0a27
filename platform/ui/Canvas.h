#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Camera.h"

namespace engine::ui {

// The surface that UI objects below it are drawn on. A root canvas covers the screen; a nested one
// draws with its parent unless it overrides the sorting.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

    bool IsRootCanvas() const;
    // The order that decides which canvas lies on top: its own when it is a root canvas or overrides
    // the sorting, else that of the canvas it draws with.
    int EffectiveSortingOrder() const;
    // The camera through which pointer events on this canvas are seen (null for an overlay).
    Camera* EventCamera() const;

    // The nearest canvas strictly above `object`, or null.
    static Canvas* ParentCanvasOf(const GameObject& object);
    // The nearest canvas on `object` or above it, or null.
    static Canvas* CanvasOf(const GameObject& object);

private:
    Weak<Camera> worldCamera_;
};

}  // namespace engine::ui
