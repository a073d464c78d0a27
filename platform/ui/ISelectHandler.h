#pragma once

#include "platform/ui/BaseEventData.h"

namespace engine::ui {

// A component that reacts when the object becomes the event system's selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

}  // namespace engine::ui
