#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine::ui {

class Toggle;

// Makes its toggles exclusive: at most one is on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    void SetAllTogglesOff(bool notify = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(const Toggle& toggle);

private:
    std::vector<Toggle*> Toggles() const;

    std::vector<Weak<Toggle>> toggles_;
};

}  // namespace engine::ui
