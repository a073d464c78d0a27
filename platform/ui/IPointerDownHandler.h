#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

// A component that reacts when the pointer goes down on it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
