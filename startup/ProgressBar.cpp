/*
 * Finds the parts of a progress view once and then sets the fill and the marker together from one
 * number.
 */
#include "startup/ProgressBar.h"

#include <algorithm>

#include "startup/RequiredChild.h"

namespace bingo {

ProgressBar::ProgressBar(const engine::GameObject& progressView)
    : imgProgress_(RequiredChild::Component<engine::ui::Image>(progressView, "progress", "image")),
      rtBall_(
          RequiredChild::Component<engine::ui::RectTransform>(progressView, "progress/node", "rectangle")),
      progressLen_(RequiredChild::Component<engine::ui::RectTransform>(progressView, "progress", "rectangle")
                       .Size()
                       .x) {}

void ProgressBar::Display(float progress) const {
    engine::ui::Image* bar = imgProgress_.Get();
    engine::ui::RectTransform* ball = rtBall_.Get();
    if (bar == nullptr || ball == nullptr) return;  // the screen is already gone
    bar->SetFillAmount(progress);
    // Reads the fill back from the image, so the marker follows the kept value, not the raw
    // argument. With a width of 600, a fill of 0.5 puts it at 300, and 0.02 gives 12, which is
    // raised to 31.
    ball->anchoredPosition.x = std::max(BallMinXPos, progressLen_ * bar->FillAmount());
}

}  // namespace bingo
