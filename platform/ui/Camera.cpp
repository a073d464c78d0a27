/*
 * Projects world points to screen pixels and finds the main camera. The projection takes half the
 * view's size in world units at the point's depth and scales the offset from the camera to half
 * the screen.
 */
#include "platform/ui/Camera.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/ui/Hierarchy.h"

namespace engine::ui {

float Camera::Aspect() const {
    if (aspect_) return *aspect_;
    const Screen& screen = GetEngine().GetScreen();
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0F;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Screen& screen = GetEngine().GetScreen();
    const float halfWidthPixels = static_cast<float>(screen.width) / 2.0F;
    const float halfHeightPixels = static_cast<float>(screen.height) / 2.0F;
    const Vector3 offset = world - position;
    float halfHeight = orthographicSize;
    if (!orthographic) {
        // Degrees to radians and halved in one step: 60 gives pi/6, so at depth 10 the half height
        // is about 5.77. Behind the camera it turns negative, which mirrors x and y.
        const float halfAngle = fieldOfView * std::numbers::pi_v<float> / 360.0F;
        halfHeight = offset.z * std::tan(halfAngle);
    }
    const float halfWidth = halfHeight * Aspect();
    // A view without extent, such as perspective at depth 0, maps to the screen's centre instead
    // of dividing by zero.
    if (halfHeight == 0.0F || halfWidth == 0.0F) return {halfWidthPixels, halfHeightPixels, offset.z};
    return {halfWidthPixels + offset.x / halfWidth * halfWidthPixels,
            halfHeightPixels + offset.y / halfHeight * halfHeightPixels, offset.z};
}

Camera* Camera::Main() {
    for (GameObject* object : Hierarchy::Scene(false)) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->isMainCamera && camera->Enabled()) return camera;
        }
    }
    return nullptr;
}

}  // namespace engine::ui
