#pragma once

#include "platform/ui/Color.h"

namespace engine::ui {

// The tints of a selectable's states, a multiplier over all of them, and how long a fade lasts.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843F, 0.9607843F, 0.9607843F, 1.0F};
    Color pressedColor{0.7843137F, 0.7843137F, 0.7843137F, 1.0F};
    Color selectedColor{0.9607843F, 0.9607843F, 0.9607843F, 1.0F};
    Color disabledColor{0.7843137F, 0.7843137F, 0.7843137F, 0.5019608F};
    float colorMultiplier = 1.0F;
    float fadeDuration = 0.1F;
};

}  // namespace engine::ui
