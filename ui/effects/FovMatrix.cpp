/*
 * Turns an orthographic camera into a matching perspective view-projection and publishes it to the
 * shaders. OnEnable makes the remembered distance differ, and OnUpdate then publishes only on a
 * new distance, so moving the camera alone does not refresh the matrix.
 */
#include "ui/effects/FovMatrix.h"

#include <cmath>

#include "core/BLog.h"
#include "core/TextFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ShaderGlobals.h"

namespace bingo {

namespace {

constexpr float kDegreesPerRadian = 57.29578F;
constexpr float kFrameDistance = 100.0F;

}  // namespace

// For a camera at z = -10, a point at z = 0 gets the view depth -10, ten units in front.
engine::Matrix4x4 FovMatrix::WorldToCamera(const engine::ui::Camera& camera) {
    engine::Matrix4x4 view = engine::Matrix4x4::Identity();
    view.At(2, 2) = -1.0F;
    view.At(0, 3) = -camera.position.x;
    view.At(1, 3) = -camera.position.y;
    view.At(2, 3) = camera.position.z;
    return view;
}

void FovMatrix::OnEnable() {
    if (!orthoCam) orthoCam = GetGameObject().GetComponent<engine::ui::Camera>();
    lastDistance_ = distance + 666.0F;  // the next frame publishes
}

void FovMatrix::OnUpdate() {
    engine::ui::Camera* camera = orthoCam.Get();
    if (camera == nullptr || distance == lastDistance_) return;
    // Stored before the range check, so a distance that is too large warns once and not every
    // frame.
    lastDistance_ = distance;
    if (kFrameDistance - distance <= 0.0F) {
        // A field of view of 180 degrees or more: the matrix would be degenerate.
        BLog::Warning(TextFormat::Format("FovMatrix::Update distance={0} leaves no field of view", distance));
        return;
    }
    // With distance 80 the depth is 20, so an orthographic size of 20 gives 90 degrees.
    const float fieldOfView =
        2.0F * std::atan2(camera->orthographicSize, kFrameDistance - distance) * kDegreesPerRadian;
    const engine::Matrix4x4 projection = engine::Matrix4x4::Perspective(
        fieldOfView, camera->Aspect(), camera->nearClipPlane, camera->farClipPlane);
    engine::Matrix4x4 view = WorldToCamera(*camera);
    // Moves the viewpoint forward: at distance 80, a point 100 units ahead goes from -100 to -20,
    // the depth used for the angle above.
    view.At(2, 3) += distance;
    auto& globals = GetEngine().Service<engine::ShaderGlobals>();
    globals.SetGlobalMatrix(kMatrixName, projection * view);
    globals.SetGlobalFloat(kDistanceName, distance);
}

}  // namespace bingo
