#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Transform.h"
#include "platform/ui/Vector3.h"

namespace bingo {

// Moves its object on a circle about `axis` with a bobbing offset, and can turn it: to face a target,
// or about the axis from a base rotation (which wins when both are set). Needs the object's
// `engine::ui::Transform` (added when missing).
class AutoRotation final : public engine::Component {
public:
    engine::ui::Vector3 basePos;
    engine::ui::Vector3 shMove;
    float speed = 0.0F;
    engine::ui::Vector3 axis;
    float radias = 0.0F;
    bool lookat = false;
    engine::Weak<engine::ui::Transform> lookTarget;
    engine::ui::Vector3 lookPoint;
    bool rotation = false;
    engine::ui::Vector3 baseRot;

protected:
    void OnUpdate() override;
};

}  // namespace bingo
