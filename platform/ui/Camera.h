#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/ui/Vector3.h"

namespace engine::ui {

// A camera: the few properties that screens read and set, and the projection of a world point to the
// screen. It looks along +z from `position`; nothing is drawn.
class Camera final : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0F;  // half the view's height in world units
    float fieldOfView = 60.0F;      // vertical, in degrees
    float nearClipPlane = 0.3F;
    float farClipPlane = 1000.0F;
    Vector3 position;           // where the camera's object stands in the world
    bool isMainCamera = false;  // the camera that `Main` answers

    // Width over height: the screen's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // Screen pixels (x, y) and the depth in front of the camera (z).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The first active camera marked as the main one, or null.
    static Camera* Main();

private:
    std::optional<float> aspect_;
};

}  // namespace engine::ui
