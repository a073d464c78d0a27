/*
 * Resizes a background once, at start, from the size ViewportAdjuster has worked out by then;
 * later layout changes are not followed.
 */
#include "ui/screen/BgAdapter.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/screen/ViewportAdjuster.h"

namespace bingo {

void BgAdapter::OnStart() {
    auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) return;
    const engine::Vector2 size = rect->sizeDelta;
    // An empty rectangle cannot be scaled to cover anything.
    if (size.x <= 0.0F || size.y <= 0.0F) return;
    const engine::Vector2 screen = ViewportAdjuster::ModifiedDesignResolution();
    // The larger ratio covers both axes: 1000 x 1000 on 1920 x 1080 gives k = 1.92, so 1920 x
    // 1920.
    const float k = std::max(screen.x / size.x, screen.y / size.y);
    rect->sizeDelta = {size.x * k, size.y * k};
}

}  // namespace bingo
