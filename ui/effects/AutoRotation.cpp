/*
 * Works out the object's pose anew each frame from the time since the level was loaded. Nothing is
 * added up from frame to frame, so the path does not depend on the frame rate.
 */
#include "ui/effects/AutoRotation.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace bingo {

void AutoRotation::OnUpdate() {
    using engine::ui::Quaternion;
    using engine::ui::Vector3;
    auto& transform = GetGameObject().GetOrAddComponent<engine::ui::Transform>();
    const float a = static_cast<float>(GetEngine().Time().timeSinceLevelLoad) * speed;
    const float s = std::sin(a);
    // At time zero the object stands at basePos moved by radias along x.
    transform.position = basePos + shMove * s + Quaternion::AngleAxis(a, axis) * Vector3{radias, 0.0F, 0.0F};
    if (lookat) {
        const Vector3 target = lookTarget ? lookTarget->position : lookPoint;
        transform.rotation = Quaternion::LookRotation(target - transform.position, {0.0F, 1.0F, 0.0F});
    }
    if (rotation) transform.rotation = Quaternion::AngleAxis(a, axis) * Quaternion::Euler(baseRot);
}

}  // namespace bingo
