/*
 * Stores the fill amount, testing for NaN first because std::clamp returns NaN unchanged.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0F : std::clamp(amount, 0.0F, 1.0F);
}

}  // namespace engine::ui
