/*
 * Handles state changes of a toggle and its membership in a group. Clicks and the public setters
 * end in `Set`, which stores the value, lets an active group answer and only then fires the event.
 * Disabling unregisters the toggle but leaves `group_` set, so enabling can register it again.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = group;
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    const bool before = isOn_;
    // Stored before the group is asked, because `AnyTogglesOn` reads it: when this toggle comes
    // on, the previous one may go off only since this one already counts.
    isOn_ = value;
    ToggleGroup* group = group_.Get();
    if (group != nullptr && group->IsActiveAndEnabled() && IsActive()) {
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    // A group that keeps its last toggle on leaves the value as it was: nothing changed.
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Click() { SimulateClick(*this); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) group->RegisterToggle(*this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroyed() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
}

}  // namespace engine::ui
