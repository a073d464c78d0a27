#pragma once

namespace engine::ui {

// A component that reacts when the pointer is pressed over its object's `Collider`, whatever UI lies
// above it.
class IMouseDownHandler {
public:
    virtual ~IMouseDownHandler() = default;
    virtual void OnMouseDown() = 0;
};

}  // namespace engine::ui
