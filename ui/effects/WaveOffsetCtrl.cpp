/*
 * Measures how far the centre of an interface element has moved from a recorded start and
 * publishes it to all shaders. `StartTracking` records the start and the screen size, from
 * `OnEnable` or from the first `OnLateUpdate` that finds an element. The `SetMat` overloads end in
 * one that divides by the recorded size, so tracking must have started before either is called.
 */
#include "ui/effects/WaveOffsetCtrl.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ShaderGlobals.h"

namespace bingo {

engine::Vector2 WaveOffsetCtrl::PositionOf(const engine::ui::RectTransform& element) {
    const engine::Rect rect = element.ScreenRect();
    return {rect.x + rect.width / 2.0F, rect.y + rect.height / 2.0F};
}

void WaveOffsetCtrl::OnEnable() {
    tracking_ = false;
    if (engine::ui::RectTransform* element = offsetPos.Get()) StartTracking(*element);
}

void WaveOffsetCtrl::StartTracking(const engine::ui::RectTransform& element) {
    startPos_ = PositionOf(element);
    const engine::Screen& screen = GetEngine().GetScreen();
    // Taken once per tracking; a later change of resolution counts only after the component is
    // enabled again.
    screenRect_ = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    tracking_ = true;
}

void WaveOffsetCtrl::OnLateUpdate() {
    engine::ui::RectTransform* element = offsetPos.Get();
    if (element == nullptr) return;
    // An element set after the enabling is tracked from here: without a start and a screen size the
    // published offset would be a division by zero.
    if (!tracking_) StartTracking(*element);
    const engine::Vector2 position = PositionOf(*element);
    SetMat({position.x - startPos_.x, position.y - startPos_.y}, screenRect_, scale);
}

void WaveOffsetCtrl::SetMat(engine::Vector2 offset, engine::Vector2 screen, float matScale) {
    SetMat(offset, screen.x / screen.y, matScale);
}

void WaveOffsetCtrl::SetMat(engine::Vector2 offset, float screenRatio, float matScale) {
    // On a 1920 x 1080 screen, a move of 192 pixels along x gives -0.1 in x, and the ratio is
    // about 1.78.
    GetEngine().Service<engine::ShaderGlobals>().SetGlobalVector(
        kVectorName, {offset.x / -screenRect_.x, offset.y / -screenRect_.y, screenRatio, matScale});
}

}  // namespace bingo
