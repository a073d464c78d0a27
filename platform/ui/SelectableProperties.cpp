/*
 * Holds the JSON properties shared by selectables as plain values and hands them to a component in
 * two later steps. `Read` takes the values out of the JSON and adds the graphic's path to the list
 * of references to be checked. `Apply` copies the plain values, while `Link` turns the path into a
 * component, which needs the copy's objects to exist.
 */
#include "platform/ui/SelectableProperties.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UiJsonValues.h"

namespace engine::ui {

namespace {

ColorBlock ReadColorBlock(const JsonReader& properties) {
    ColorBlock block;
    // Colors that are not given keep the defaults of `ColorBlock`, whether the whole object or a
    // single entry is absent.
    if (!properties.Has("colors")) return block;
    const JsonReader c = properties.Object("colors");
    block.normalColor = UiJsonValues::ReadColor(c, "normal", block.normalColor);
    block.highlightedColor = UiJsonValues::ReadColor(c, "highlighted", block.highlightedColor);
    block.pressedColor = UiJsonValues::ReadColor(c, "pressed", block.pressedColor);
    block.selectedColor = UiJsonValues::ReadColor(c, "selected", block.selectedColor);
    block.disabledColor = UiJsonValues::ReadColor(c, "disabled", block.disabledColor);
    block.colorMultiplier = c.Get<float>("multiplier", block.colorMultiplier);
    block.fadeDuration = c.Get<float>("fadeDuration", block.fadeDuration);
    // Has to follow the reads above, which make their keys known to `c`.
    c.RejectUnknownKeys();
    return block;
}

}  // namespace

SelectableProperties SelectableProperties::Read(const JsonReader& properties,
                                                std::vector<std::string>& references) {
    SelectableProperties read;
    read.interactable_ = properties.Get<bool>("interactable", true);
    read.transition_ = UiJsonValues::ReadEnum(
        properties, "transition", Selectable::Transition::ColorTint,
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    read.colors_ = ReadColorBlock(properties);
    // Kept apart from the path, because an empty path is itself valid and names the copy's root.
    read.hasTargetGraphic_ = properties.Has("targetGraphic");
    read.targetGraphic_ = UiJsonValues::ReadObjectPath(properties, "targetGraphic", references);
    return read;
}

void SelectableProperties::Apply(Selectable& selectable) const {
    selectable.SetInteractable(interactable_);
    selectable.SetTransition(transition_);
    selectable.colors = colors_;
}

void SelectableProperties::Link(Selectable& selectable, const TemplateInstance& instance) const {
    if (hasTargetGraphic_)
        selectable.SetTargetGraphic(&instance.FindComponent<Graphic>(targetGraphic_, "targetGraphic"));
}

}  // namespace engine::ui
