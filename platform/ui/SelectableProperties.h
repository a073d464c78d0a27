#pragma once

#include <string>
#include <vector>

#include "platform/engine/JsonReader.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TemplateInstance.h"

namespace engine::ui {

// The template properties of every selectable: "interactable", "transition" ("None" or "ColorTint"),
// "colors" (normal, highlighted, pressed, selected, disabled, multiplier, fadeDuration) and
// "targetGraphic" (the path of the graphic it tints).
class SelectableProperties {
public:
    static SelectableProperties Read(const JsonReader& properties, std::vector<std::string>& references);
    // On a new component, before its creation notification.
    void Apply(Selectable& selectable) const;
    // Once every object of the copy exists.
    void Link(Selectable& selectable, const TemplateInstance& instance) const;

private:
    bool interactable_ = true;
    Selectable::Transition transition_ = Selectable::Transition::ColorTint;
    ColorBlock colors_;
    std::string targetGraphic_;
    bool hasTargetGraphic_ = false;
};

}  // namespace engine::ui
