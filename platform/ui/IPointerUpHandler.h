#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

// A component that reacts when the pointer that went down on it goes up (wherever it is).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
