/*
 * Keeps weak handles to registered toggles and enforces exclusivity by calling their setters.
 * Those setters come back into the group through `Toggle::Set`, which asks `AnyTogglesOn` and may
 * call `NotifyToggleOn`. Loops run over the copy made by `Toggles`, so listeners that register or
 * unregister toggles do not invalidate the iteration.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine::ui {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const auto& weak : toggles_) {
        if (Toggle* toggle = weak.Get()) live.push_back(toggle);
    }
    return live;
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto toggles = Toggles();
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) on.push_back(toggle);
    }
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other == &toggle) continue;
        if (notify) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Lifted during the loop; otherwise an active group would make `Set` turn the last toggle back
    // on.
    allowSwitchOff = true;
    for (Toggle* toggle : Toggles()) {
        if (notify) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = keep;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    const Weak<Toggle> handle(&toggle);
    if (std::find(toggles_.begin(), toggles_.end(), handle) == toggles_.end()) toggles_.push_back(handle);
}

void ToggleGroup::UnregisterToggle(const Toggle& toggle) {
    // Also sweeps out handles whose toggles are gone, so dead entries do not pile up.
    std::erase_if(toggles_,
                  [&toggle](const Weak<Toggle>& weak) { return weak.Get() == &toggle || !weak.IsAlive(); });
}

}  // namespace engine::ui
