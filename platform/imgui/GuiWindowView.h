#pragma once

#include <string>
#include <vector>

namespace engine::gui {

// A button as the last GUI pass laid it out, in display pixels.
struct GuiButtonView {
    std::string label;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// What one window showed in the last GUI pass: its title, its texts and its buttons, in drawing order.
struct GuiWindowView {
    std::string title;
    std::vector<std::string> labels;
    std::vector<GuiButtonView> buttons;

    bool HasLabel(const std::string& text) const;
    const GuiButtonView* FindButton(const std::string& label) const;
};

}  // namespace engine::gui
