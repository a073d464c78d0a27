/*
 * Builds custom buttons from template properties in three stages. The first reads the properties
 * and gathers the names of referenced objects; the second adds a button to an object and fills its
 * fields; the third resolves those names once there is a template instance to search. Each stage
 * returns the function for the next, carrying what it needs by value.
 */
#include "ui/widget/ButtonCustomProperties.h"

#include "platform/ui/ButtonProperties.h"
#include "platform/ui/UiJsonValues.h"
#include "ui/widget/ButtonCustom.h"

namespace bingo {

namespace {

// Each field's current value serves as the default, so a missing property leaves the field as it
// was.
void ReadInto(const engine::JsonReader& p, ButtonCustom& b) {
    b.eventOnAppear = p.Get<std::string>("eventOnAppear", b.eventOnAppear);
    b.eventOnClick = p.Get<std::string>("eventOnClick", b.eventOnClick);
    b.playDefaultBtnSound = p.Get<bool>("playDefaultBtnSound", b.playDefaultBtnSound);
    b.soundOnClick = p.Get<std::string>("soundOnClick", b.soundOnClick);
    b.useFade = p.Get<bool>("useFade", b.useFade);
    b.useScale = p.Get<bool>("useScale", b.useScale);
    b.includeChildren = p.Get<bool>("includeChildren", b.includeChildren);
    b.useCustomColor = p.Get<bool>("useCustomColor", b.useCustomColor);
    b.customColor = engine::ui::UiJsonValues::ReadColor(p, "customColor", b.customColor);
    b.customHighlightedColor =
        engine::ui::UiJsonValues::ReadColor(p, "customHighlightedColor", b.customHighlightedColor);
    b.useCustomSize = p.Get<bool>("useCustomSize", b.useCustomSize);
    b.defaultSize = p.Get<float>("defaultSize", b.defaultSize);
    b.customSize = p.Get<float>("customSize", b.customSize);
    b.useCustomDuration = p.Get<bool>("useCustomDuration", b.useCustomDuration);
    b.defaultDuration = p.Get<float>("defaultDuration", b.defaultDuration);
    b.customDuration = p.Get<float>("customDuration", b.customDuration);
    b.isAutoUp = p.Get<bool>("isAutoUp", b.isAutoUp);
}

}  // namespace

engine::ui::ComponentTypes::Prepare ButtonCustomProperties::TemplateKind() {
    using engine::ui::ComponentTypes;
    return [](const engine::JsonReader& properties,
              std::vector<std::string>& references) -> ComponentTypes::Build {
        const engine::ui::ButtonProperties button =
            engine::ui::ButtonProperties::Read(properties, references);
        const std::string scaleParent =
            engine::ui::UiJsonValues::ReadObjectPath(properties, "customScaleParent", references);
        // Remembered separately so that linking looks up a parent only when the template names
        // one; otherwise the button scales its own object.
        const bool hasScaleParent = properties.Has("customScaleParent");
        const auto followers = properties.Get<std::vector<std::string>>("followFadeGraphics", {});
        // Followers are listed as references next to the others, since linking will look them up
        // by these names.
        references.insert(references.end(), followers.begin(), followers.end());
        // Read once now, so that a bad value fails the template; applied again to each copy.
        ReadInto(properties, *std::make_shared<ButtonCustom>());
        // The returned function can run after `properties` is gone, so it keeps the JSON value and
        // its location and makes a fresh reader for each copy.
        return [button, own = properties.Value(), where = properties.Where(), scaleParent, hasScaleParent,
                followers](engine::GameObject& object) -> ComponentTypes::Link {
            auto& added = object.AddComponent<ButtonCustom>();
            button.Apply(added);
            ReadInto(engine::JsonReader(own, where), added);
            // The component is captured by reference, so this must run while the button just added
            // still exists.
            return [&added, button, scaleParent, hasScaleParent,
                    followers](const engine::ui::TemplateInstance& instance) {
                button.Link(added, instance);
                if (hasScaleParent) added.customScaleParent = &instance.Find(scaleParent);
                // Each name must lead to an object with a graphic; followers are appended in the
                // order listed.
                for (const std::string& follower : followers) {
                    added.followFadeGraphics.emplace_back(
                        &instance.FindComponent<engine::ui::Graphic>(follower, "followFadeGraphics"));
                }
            };
        };
    };
}

}  // namespace bingo
