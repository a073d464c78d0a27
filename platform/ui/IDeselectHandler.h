#pragma once

#include "platform/ui/BaseEventData.h"

namespace engine::ui {

// A component that reacts when the object stops being the event system's selection.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

}  // namespace engine::ui
