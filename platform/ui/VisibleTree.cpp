/*
 * Walks an object tree depth first and writes its visible state as indented text. `RenderObject`
 * writes one object's line, with `Describe` supplying a phrase for each component, then recurses
 * into the children. The whole walk appends to one string, and `Render` and `RenderScene` differ
 * only in where they start.
 */
#include "platform/ui/VisibleTree.h"

#include <vector>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine::ui {

namespace {

// Escapes line breaks so that a text cannot spread over several lines, and backslashes so that a
// real \n and a typed one stay distinct.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The first matching type decides the phrase. An empty result means there is nothing to show, and
// the caller then adds neither phrase nor separator.
std::string Describe(const Component& component) {
    if (const auto* text = dynamic_cast<const Text*>(&component)) {
        const std::string visible = text->VisibleText();
        return visible.empty() ? std::string() : "text " + Quoted(visible);
    }
    if (const auto* image = dynamic_cast<const Image*>(&component)) {
        std::string shown = "image " + Quoted(image->spriteName);
        // Rounded to two decimals, so a change from 0.301 to 0.302 leaves the rendering the same.
        if (image->type == Image::Type::Filled) shown += fmt::format(" fill {:.2f}", image->FillAmount());
        return shown;
    }
    if (const auto* button = dynamic_cast<const Button*>(&component)) {
        return button->IsInteractable() ? "button" : "button (disabled)";
    }
    if (const auto* toggle = dynamic_cast<const Toggle*>(&component)) {
        return toggle->IsOn() ? "toggle on" : "toggle off";
    }
    if (const auto* field = dynamic_cast<const InputField*>(&component))
        return "input " + Quoted(field->GetText());
    return {};
}

void RenderObject(const GameObject& object, int depth, std::string& out) {
    // An inactive object ends the walk here, so its children are left out too.
    if (!object.ActiveInHierarchy()) return;
    std::vector<std::string> shown;
    for (const auto& component : object.Components()) {
        // A disabled component hides only its own phrase; the object's line and its children still
        // appear.
        if (!component->Enabled() || component->IsDestroyed()) continue;
        if (std::string description = Describe(*component); !description.empty())
            shown.push_back(std::move(description));
    }
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + object.Name();
    if (!shown.empty()) out += ": " + fmt::format("{}", fmt::join(shown, ", "));
    out += '\n';
    for (const GameObject* child : object.Children()) RenderObject(*child, depth + 1, out);
}

}  // namespace

std::string VisibleTree::Render(const GameObject& root) {
    std::string out;
    RenderObject(root, 0, out);
    return out;
}

std::string VisibleTree::RenderScene() {
    std::string out;
    // Without a current engine the result is an empty string.
    if (Engine* engine = Engine::TryCurrent()) {
        for (const GameObject* root : engine->RootObjects()) RenderObject(*root, 0, out);
    }
    return out;
}

}  // namespace engine::ui
