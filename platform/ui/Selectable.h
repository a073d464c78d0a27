#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/ISelectHandler.h"

namespace engine::ui {

// The base of the interactive elements: a state (normal, pressed, selected, disabled) that follows
// the pointer and the selection, shown by fading a target graphic's tint. Subclasses change how a
// state is shown by overriding `DoStateTransition` and `InstantClearState`.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint };

    ColorBlock colors;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Active in the scene and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }
    bool IsInteractable() const { return interactable_; }
    SelectionState CurrentSelectionState() const;
    bool IsPointerDown() const { return isPointerDown_; }
    bool HasSelection() const { return hasSelection_; }

    // Makes this the event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows `state`; `instant` asks for no fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // The tint of `state` in `colors`, before the multiplier.
    Color TintOf(SelectionState state) const;
    // Forgets the pointer and the selection and shows the plain look at once.
    virtual void InstantClearState();
    void EvaluateAndTransitionToSelectionState();
    // Runs a primary-button click on this element as the event system would: down, up, click.
    void SimulateClick(IPointerClickHandler& clickHandler);

private:
    void StartColorTween(Color target, bool instant);

    Weak<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    bool interactable_ = true;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine::ui
