/*
 * Computes the canvas scale from the screen size, falling back to 1 when a size is not positive
 * and has no usable logarithm.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactor(const Screen& screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0.0F ||
        referenceResolution.y <= 0.0F) {
        return 1.0F;
    }
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0F, 1.0F);
    // For 1600x600 against 800x600 the logarithms are 1 and 0; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
