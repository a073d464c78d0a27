/*
 * Forwards drawing calls to Dear ImGui and records labels and buttons in the window's view.
 */
#include "platform/imgui/Gui.h"

#include <string>

#include <imgui.h>

namespace engine::gui {

void Gui::Text(std::string_view text) {
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    view_.labels.emplace_back(text);
}

bool Gui::Button(std::string_view label) {
    // ImGui::Button needs a terminated string, which a string_view does not promise.
    const std::string text(label);
    const bool pressed = ImGui::Button(text.c_str());
    // These describe the last item drawn, so they must directly follow the button.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    view_.buttons.push_back({text, min.x, min.y, max.x, max.y});
    return pressed;
}

void Gui::SameLine() { ImGui::SameLine(); }

void Gui::Separator() { ImGui::Separator(); }

}  // namespace engine::gui
