#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace engine::ui {

// Scales a root canvas to the screen. With `ScaleWithScreenSize` the canvas is laid out on the
// reference resolution and scaled by a blend, in logarithmic space, of the width ratio (match 0) and
// the height ratio (match 1).
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0F;  // for `ConstantPixelSize`
    Vector2 referenceResolution{800.0F, 600.0F};
    float matchWidthOrHeight = 0.0F;

    // Screen pixels per canvas unit.
    float ScaleFactor(const Screen& screen) const;
};

}  // namespace engine::ui
