/*
 * Places children in one pass, with `y` as the distance from the group's top edge to the next
 * child. Anchors and pivot sit at top centre, so positions run downwards as negative y. Width is
 * set before height, because a text's height is asked for at that width.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

void VerticalLayoutGroup::SetLayout() {
    RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (own == nullptr) return;
    const float width = own->Size().x - padding.left - padding.right;
    float y = padding.top;
    bool placedAny = false;
    for (GameObject* child : GetGameObject().Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr || !child->ActiveSelf()) continue;
        rect->anchorMin = {0.5F, 1.0F};
        rect->anchorMax = {0.5F, 1.0F};
        rect->pivot = {0.5F, 1.0F};
        if (childForceExpandWidth) rect->sizeDelta.x = width;
        if (const auto* text = child->GetComponent<Text>();
            childControlHeight && text != nullptr && text->Enabled()) {
            rect->sizeDelta.y = text->PreferredSize(rect->sizeDelta.x).y;
        }
        // Uneven padding shifts the centre: left 30 and right 10 give x = 10.
        rect->anchoredPosition = {(padding.left - padding.right) / 2.0F, -y};
        y += rect->sizeDelta.y + spacing;
        placedAny = true;
    }
    // Takes back the gap added after the last child.
    if (placedAny) y -= spacing;
    if (controlOwnHeight) own->sizeDelta.y = y + padding.bottom;
}

}  // namespace engine::ui
