#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine::ui {

// Stacks the active children top down, `spacing` apart, each as wide as the group (less the
// padding). With `childControlHeight` a child with a text takes the height its text needs; with
// `controlOwnHeight` the group's height becomes that of its stack.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    float spacing = 0.0F;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool controlOwnHeight = false;

    void SetLayout() override;
};

}  // namespace engine::ui
