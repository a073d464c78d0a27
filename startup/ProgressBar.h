#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bingo {

// The progress bar of the splash and of the login window: a horizontally filled image "progress"
// and its marker "progress/node", which rides on the fill's edge but never left of `BallMinXPos`.
class ProgressBar {
public:
    static constexpr float BallMinXPos = 31.0F;

    ProgressBar() = default;
    // Finds the bar and the marker below `progressView` and reads the bar's width once; throws
    // `engine::ui::TemplateError` naming what is missing.
    explicit ProgressBar(const engine::GameObject& progressView);

    // The fill becomes `progress` (kept within 0 to 1; not a number counts as 0); the marker moves to
    // the larger of `BallMinXPos` and the bar's width times the fill.
    void Display(float progress) const;

    float Length() const { return progressLen_; }

private:
    engine::Weak<engine::ui::Image> imgProgress_;
    engine::Weak<engine::ui::RectTransform> rtBall_;
    float progressLen_ = 0.0F;
};

}  // namespace bingo
