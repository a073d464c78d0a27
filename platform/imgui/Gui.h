#pragma once

#include <string_view>

#include "platform/imgui/GuiWindowView.h"

namespace engine::gui {

// The drawing calls a window gets during the GUI pass. They draw through the immediate-mode library
// and record what was drawn, so that the window can be read back without a screen.
class Gui {
public:
    explicit Gui(GuiWindowView& view) : view_(view) {}

    void Text(std::string_view text);
    // True in the pass in which the button was clicked.
    bool Button(std::string_view label);
    // The next item goes on the same line as the previous one.
    void SameLine();
    void Separator();

private:
    GuiWindowView& view_;
};

}  // namespace engine::gui
