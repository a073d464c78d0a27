/*
 * Carries a button's template properties from JSON to a live button in stages. Read parses them
 * once and rejects unknown actions; Apply sets what the button needs by itself. Link has to wait
 * for the template instance, because it looks up the target objects by path.
 */
#include "platform/ui/ButtonProperties.h"

#include "platform/ui/UiJsonValues.h"

namespace engine::ui {

ButtonProperties ButtonProperties::Read(const JsonReader& properties, std::vector<std::string>& references) {
    ButtonProperties read;
    read.selectable_ = SelectableProperties::Read(properties, references);
    for (const JsonReader& call : properties.Objects("onClick")) {
        const auto action = call.Require<std::string>("action");
        if (action != "SetActive") call.Fail("unknown action '" + action + "'");
        read.onClick_.push_back(
            {UiJsonValues::ReadObjectPath(call, "target", references), call.Require<bool>("value")});
        call.RejectUnknownKeys();
    }
    return read;
}

void ButtonProperties::Apply(Button& button) const { selectable_.Apply(button); }

void ButtonProperties::Link(Button& button, const TemplateInstance& instance) const {
    selectable_.Link(button, instance);
    for (const SetActiveCall& call : onClick_) {
        // Held weakly, so a click after the target is destroyed does nothing. The value is copied,
        // so the listener does not depend on these properties staying alive.
        Weak<GameObject> target(&instance.Find(call.target));
        button.onClick.AddPersistentListener([target, value = call.value] {
            if (GameObject* object = target.Get()) object->SetActive(value);
        });
    }
}

}  // namespace engine::ui
