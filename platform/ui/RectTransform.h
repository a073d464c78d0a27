#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Vector3.h"

namespace engine::ui {

// The rectangle of a UI object, placed in its parent's rectangle by anchors, pivot, anchored position
// and size delta, and scaled around its pivot. A root canvas's rectangle is the whole screen, in
// canvas units (the canvas scaler's factor); objects with no canvas above are placed on the screen in
// pixels. Screen coordinates start at the bottom-left corner.
class RectTransform final : public Component {
public:
    // Where a rectangle lies on the screen: its lower-left corner in pixels, its size in its own
    // units, and the pixels per unit along each axis.
    struct Placement {
        Vector2 min;
        Vector2 size;
        Vector2 scale{1.0F, 1.0F};
        engine::Rect ScreenRect() const { return {min.x, min.y, size.x * scale.x, size.y * scale.y}; }
    };

    Vector2 anchorMin{0.5F, 0.5F};
    Vector2 anchorMax{0.5F, 0.5F};
    Vector2 pivot{0.5F, 0.5F};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0F, 100.0F};
    Vector3 localScale = Vector3::One();

    // The size in own units: the anchors' share of the parent's size plus `sizeDelta`.
    Vector2 Size() const;
    // The local rectangle around the pivot (x and y of its lower-left corner).
    engine::Rect Rect() const;
    Placement ScreenPlacement() const;
    engine::Rect ScreenRect() const { return ScreenPlacement().ScreenRect(); }
    bool ContainsScreenPoint(Vector2 point) const;
    // Screen pixels to this rectangle's own units, measured from its lower-left corner.
    Vector2 ScreenToLocal(Vector2 point) const;

    // How many times a layout rebuild has run over this rectangle.
    int LayoutRebuildCount() const { return layoutRebuilds_; }

    // The rectangle of an object's parent, or null.
    static RectTransform* ParentOf(const GameObject& object);

private:
    friend class LayoutRebuilder;
    int layoutRebuilds_ = 0;
};

}  // namespace engine::ui
