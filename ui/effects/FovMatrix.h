#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Object.h"
#include "platform/ui/Camera.h"

namespace bingo {

// Publishes, for an orthographic camera, the view-projection of a perspective camera that frames the
// same height at `distance`: the global shader matrix "_PerspCam_VP" and the float "_PDistance",
// each time the distance changes. A distance of 100 or more leaves no field of view and publishes
// nothing.
class FovMatrix final : public engine::Component {
public:
    static constexpr const char* kMatrixName = "_PerspCam_VP";
    static constexpr const char* kDistanceName = "_PDistance";

    engine::Weak<engine::ui::Camera> orthoCam;
    float distance = 80.0F;

    // The camera's world-to-camera matrix: it stands at its position, unturned, and looks along +z,
    // which is -z in camera space.
    static engine::Matrix4x4 WorldToCamera(const engine::ui::Camera& camera);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    float lastDistance_ = 0.0F;
};

}  // namespace bingo
