#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine::ui {

// A sprite drawn in its rectangle; a filled image shows only `FillAmount` of it.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string spriteName;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    float FillAmount() const { return fillAmount_; }
    // Kept within 0 to 1 (a value that is not a number counts as 0).
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0F;
};

}  // namespace engine::ui
