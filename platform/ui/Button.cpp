/*
 * Lets only left-button clicks through to Press, which checks that the button is active and
 * interactable before raising the event.
 */
#include "platform/ui/Button.h"

#include "platform/ui/EventSystem.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Click() { SimulateClick(*this); }

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
