#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace engine::ui {

class Camera;
class Graphic;

// One UI element under a screen point, as the event system's ray cast finds it.
struct RaycastResult {
    Weak<GameObject> gameObject;
    Weak<Graphic> graphic;
    Weak<Camera> eventCamera;
    int sortingOrder = 0;  // of the canvas it is drawn on
    int depth = 0;         // its place in drawing order; larger is drawn later, on top
    Vector2 screenPosition;

    bool IsValid() const { return gameObject.IsAlive(); }
};

}  // namespace engine::ui
