#pragma once

namespace engine::ui {

class RectTransform;

// Runs the layout groups at and below a rectangle now, inner ones first, so that sizes that depend
// on content take effect in the same frame.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine::ui
