/*
 * Searches a window's recorded texts and buttons front to back for an exact match.
 */
#include "platform/imgui/GuiWindowView.h"

#include <algorithm>

namespace engine::gui {

bool GuiWindowView::HasLabel(const std::string& text) const {
    return std::find(labels.begin(), labels.end(), text) != labels.end();
}

const GuiButtonView* GuiWindowView::FindButton(const std::string& label) const {
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [&](const GuiButtonView& button) { return button.label == label; });
    // Points into `buttons`, so it dies with that vector; of equal labels the first wins.
    return found == buttons.end() ? nullptr : &*found;
}

}  // namespace engine::gui
