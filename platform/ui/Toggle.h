#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch. `onValueChanged` fires only when the value really changes. In a group, turning
// one toggle on turns the one that was on off (firing its listeners first), and a group that does
// not allow switching off keeps its last toggle on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    // A click as a pointer makes it.
    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    void Set(bool value, bool notify);

    bool isOn_ = false;
    Weak<ToggleGroup> group_;
};

}  // namespace engine::ui
