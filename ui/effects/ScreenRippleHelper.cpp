/*
 * Feeds the ripple settings of one object to the ScreenRipples component on the main camera.
 * OnEnable registers the helper and keeps the index it gets, OnParamChange sends the settings
 * under that index, and OnDisable unregisters it.
 */
#include "ui/effects/ScreenRippleHelper.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Transform.h"
#include "ui/effects/ScreenRipples.h"

namespace bingo {

// The component is held weakly and looked up again whenever the reference is empty, so the result
// can be null and callers must check it.
ScreenRipples* ScreenRippleHelper::Manager() {
    if (!_manager) {
        if (engine::ui::Camera* camera = engine::ui::Camera::Main()) {
            _manager = camera->GetGameObject().GetComponent<ScreenRipples>();
        }
    }
    return _manager.Get();
}

engine::Vector2 ScreenRippleHelper::ScreenPosition() const {
    engine::ui::Camera* camera = engine::ui::Camera::Main();
    const auto* transform = GetGameObject().GetComponent<engine::ui::Transform>();
    if (camera == nullptr || transform == nullptr) return {};
    const engine::ui::Vector3 screen = camera->WorldToScreenPoint(transform->position);
    return {screen.x, screen.y};
}

void ScreenRippleHelper::OnEnable() {
    if (!isAvailable_) return;
    timer_ = 0.0F;
    isEnable_ = true;
    if (ScreenRipples* ripples = Manager()) {
        index_ = ripples->RigistHelper(this);
        startPos_ = ScreenPosition();
    }
}

void ScreenRippleHelper::OnDisable() {
    isEnable_ = false;
    if (ScreenRipples* ripples = Manager()) ripples->UnregistHelper(this);
}

void ScreenRippleHelper::OnParamChange() {
    ScreenRipples* ripples = Manager();
    if (ripples == nullptr || !isEnable_ || index_ < 0) return;
    timer_ += static_cast<float>(GetEngine().Time().deltaTime);
    // The limits are written back to the fields themselves. Width and RippleNum are kept above
    // zero, while Distance and Intensity may be zero.
    Distance = std::max(Distance, 0.0F);
    Intensity = std::max(Intensity, 0.0F);
    Width = std::max(Width, 0.001F);
    RippleNum = std::max(RippleNum, 0.01F);
    // Otherwise the ripple stays where the object was when it was enabled.
    if (NeedUpdatePos) startPos_ = ScreenPosition();
    const engine::Screen& screen = GetEngine().GetScreen();
    // Pixels become fractions of the screen: 960 on a width of 1920 is 0.5.
    ripples->SetParam(index_, startPos_.x / static_cast<float>(screen.width),
                      startPos_.y / static_cast<float>(screen.height), RippleNum, Width, Intensity, Distance,
                      Offset);
}

}  // namespace bingo
