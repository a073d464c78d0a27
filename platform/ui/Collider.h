#pragma once

#include "platform/engine/Component.h"

namespace engine::ui {

// Gives its object's rectangle a physical presence: a press inside it reaches the object's
// `IMouseDownHandler` components.
class Collider final : public Component {};

}  // namespace engine::ui
