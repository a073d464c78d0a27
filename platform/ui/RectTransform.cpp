/*
 * Computes where a UI rectangle lies by walking up the parents on each call; nothing is cached, so
 * changed anchors or sizes count at once. The walk ends at a root canvas or at an object whose
 * parent has no rectangle, where the screen itself supplies the placement. Size and
 * ScreenPlacement follow the same rules for the size and must be changed together. The screen
 * rectangle, the hit test and the conversion to local units all derive from ScreenPlacement.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace engine::ui {

namespace {

Vector2 Lerp(Vector2 from, Vector2 to, Vector2 t) {
    return {from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y};
}

// The placement that an object without a parent rectangle inherits: the screen, in pixels, or in
// canvas units for a root canvas.
RectTransform::Placement ScreenPlacementOf(const GameObject& object) {
    const Screen& screen = object.GetEngine().GetScreen();
    const Vector2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    float factor = 1.0F;
    if (const auto* scaler = object.GetComponent<CanvasScaler>(); scaler != nullptr && scaler->Enabled()) {
        factor = scaler->ScaleFactor(screen);
    }
    // Guards the division below. A 1920 x 1080 screen at factor 2 becomes 960 x 540 units with a
    // scale of 2.
    if (factor <= 0.0F) factor = 1.0F;
    return {{0.0F, 0.0F}, {pixels.x / factor, pixels.y / factor}, {factor, factor}};
}

bool IsRootCanvas(const GameObject& object) {
    return object.GetComponent<Canvas>() != nullptr && Canvas::ParentCanvasOf(object) == nullptr;
}

}  // namespace

RectTransform* RectTransform::ParentOf(const GameObject& object) {
    // Only the direct parent is asked; a parent without a RectTransform ends the chain, and the
    // callers then use the screen.
    return object.Parent() == nullptr ? nullptr : object.Parent()->GetComponent<RectTransform>();
}

Vector2 RectTransform::Size() const {
    const GameObject& object = GetGameObject();
    // A root canvas ignores its own anchors, pivot and sizeDelta.
    if (IsRootCanvas(object)) return ScreenPlacementOf(object).size;
    const RectTransform* parent = ParentOf(object);
    const Vector2 parentSize = parent != nullptr ? parent->Size() : ScreenPlacementOf(object).size;
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

engine::Rect RectTransform::Rect() const {
    const Vector2 size = Size();
    // A 100 x 40 rectangle with a centred pivot gives (-50, -20, 100, 40).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectTransform::Placement RectTransform::ScreenPlacement() const {
    const GameObject& object = GetGameObject();
    if (IsRootCanvas(object)) return ScreenPlacementOf(object);
    const RectTransform* parentRect = ParentOf(object);
    const Placement parent =
        parentRect != nullptr ? parentRect->ScreenPlacement() : ScreenPlacementOf(object);

    const Vector2 anchorLow{parent.size.x * anchorMin.x, parent.size.y * anchorMin.y};
    const Vector2 anchorHigh{parent.size.x * anchorMax.x, parent.size.y * anchorMax.y};
    const Vector2 size{anchorHigh.x - anchorLow.x + sizeDelta.x, anchorHigh.y - anchorLow.y + sizeDelta.y};
    // The pivot also picks the reference point between the anchors. In a parent 400 wide, anchors
    // 0.25 and 0.75 lie at 100 and 300; with sizeDelta 20 the width is 220, and a pivot of 0.5
    // puts the reference point at 200.
    const Vector2 anchorPoint = Lerp(anchorLow, anchorHigh, pivot);
    const Vector2 pivotInParent{anchorPoint.x + anchoredPosition.x, anchorPoint.y + anchoredPosition.y};
    const Vector2 scale{parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    // The pivot's offset uses the parent's scale alone, while the extent around it also uses
    // localScale, so scaling leaves the pivot in place. In the example above, with unit scales, a
    // parent at 0 and no anchoredPosition, the left edge is 200 - 110 = 90.
    const Vector2 pivotOnScreen{parent.min.x + pivotInParent.x * parent.scale.x,
                                parent.min.y + pivotInParent.y * parent.scale.y};
    return {{pivotOnScreen.x - size.x * pivot.x * scale.x, pivotOnScreen.y - size.y * pivot.y * scale.y},
            size,
            scale};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    const engine::Rect rect = ScreenRect();
    // A mirrored scale gives a negative extent; the covered area is the same.
    const float lowX = std::min(rect.x, rect.x + rect.width);
    const float highX = std::max(rect.x, rect.x + rect.width);
    const float lowY = std::min(rect.y, rect.y + rect.height);
    const float highY = std::max(rect.y, rect.y + rect.height);
    return point.x >= lowX && point.x <= highX && point.y >= lowY && point.y <= highY;
}

Vector2 RectTransform::ScreenToLocal(Vector2 point) const {
    const Placement placement = ScreenPlacement();
    // A zero scale has no inverse, so it is treated as 1 to avoid dividing by zero.
    const float sx = placement.scale.x == 0.0F ? 1.0F : placement.scale.x;
    const float sy = placement.scale.y == 0.0F ? 1.0F : placement.scale.y;
    return {(point.x - placement.min.x) / sx, (point.y - placement.min.y) / sy};
}

}  // namespace engine::ui
