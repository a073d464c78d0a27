#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

// A component that reacts when the pointer goes down and up on it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
