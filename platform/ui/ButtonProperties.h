#pragma once

#include <string>
#include <vector>

#include "platform/engine/JsonReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/SelectableProperties.h"
#include "platform/ui/TemplateInstance.h"

namespace engine::ui {

// The template properties of a button: those of every selectable, and "onClick", the listeners the
// template configures, each {"action": "SetActive", "target": path, "value": bool}.
class ButtonProperties {
public:
    static ButtonProperties Read(const JsonReader& properties, std::vector<std::string>& references);
    void Apply(Button& button) const;
    void Link(Button& button, const TemplateInstance& instance) const;

private:
    struct SetActiveCall {
        std::string target;
        bool value = false;
    };
    SelectableProperties selectable_;
    std::vector<SetActiveCall> onClick_;
};

}  // namespace engine::ui
