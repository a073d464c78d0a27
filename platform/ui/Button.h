#pragma once

#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// A selectable that raises `onClick` when it is clicked with the primary button while active and
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A click as a pointer makes it: down, up and click on this button, with the primary button.
    void Click();

protected:
    void Press();
};

}  // namespace engine::ui
