/*
 * Derives one visual state from three flags (interactable, pointer down, selected) and fades the
 * target graphic's tint to match. The pointer and selection handlers update their flag, then go
 * through EvaluateAndTransitionToSelectionState, which works the state out afresh and hands it to
 * DoStateTransition. Enabling and disabling skip that path and change the look without a fade.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable_) {
        isPointerDown_ = false;
        // Gives up the selection only if this object holds it, so disabling one element leaves
        // another's selection alone.
        if (EventSystem* system = EventSystem::Current();
            system != nullptr && system->CurrentSelectedGameObject() == &GetGameObject()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransitionToSelectionState();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the precedence: an element both pressed and selected reports
    // Pressed, and one that is not interactable reports Disabled whatever the other flags say.
    // Highlighted is not produced here.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The event's own system takes precedence; the current one is the fallback.
    EventSystem* system =
        eventData.GetEventSystem() != nullptr ? eventData.GetEventSystem() : EventSystem::Current();
    if (IsInteractable() && system != nullptr) system->SetSelectedGameObject(&GetGameObject(), &eventData);
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnCreate() {
    // A graphic assigned before creation is kept; otherwise the one on this object, if there is
    // one, becomes the target.
    if (!targetGraphic_) targetGraphic_ = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // InstantClearState dropped the selection flag on disable, so it is read back from the event
    // system before the first state is shown.
    if (const EventSystem* system = EventSystem::Current()) {
        hasSelection_ = system->CurrentSelectedGameObject() == &GetGameObject();
    }
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::EvaluateAndTransitionToSelectionState() {
    // Flags set while inactive are kept without a transition; OnEnable shows the resulting state
    // later.
    if (!IsActive()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::SimulateClick(IPointerClickHandler& clickHandler) {
    if (!IsActive()) return;  // the event system reaches only active objects
    PointerEventData data(EventSystem::Current());
    data.pointerPress = &GetGameObject();
    data.rawPointerPress = &GetGameObject();
    data.eligibleForClick = true;
    data.clickCount = 1;
    // The release comes before the click, so the handler runs with the pressed flag already
    // cleared.
    OnPointerDown(data);
    OnPointerUp(data);
    clickHandler.OnPointerClick(data);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!GetGameObject().ActiveInHierarchy() || transition_ != Transition::ColorTint) return;
    StartColorTween(TintOf(state) * colors.colorMultiplier, instant);
}

Color Selectable::TintOf(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal:
            return colors.normalColor;
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Selected:
            return colors.selectedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
    }
    // Reached only by a value outside the five enumerators.
    return Color::Black();
}

void Selectable::InstantClearState() {
    isPointerDown_ = false;
    hasSelection_ = false;
    // White is applied directly, bypassing the color block and its multiplier. With
    // Transition::None the flags are still cleared but the graphic is left untouched.
    if (transition_ == Transition::ColorTint) StartColorTween(Color::White(), true);
}

void Selectable::StartColorTween(Color target, bool instant) {
    if (Graphic* graphic = targetGraphic_.Get()) {
        graphic->CrossFadeColor(target, instant ? 0.0F : colors.fadeDuration, true, true);
    }
}

}  // namespace engine::ui
