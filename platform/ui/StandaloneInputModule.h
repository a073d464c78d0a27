#pragma once

#include "platform/engine/Component.h"

namespace engine::ui {

// Marks the object whose event system takes the pointer input of the device (this engine's event
// system reads it itself).
class StandaloneInputModule final : public Component {};

}  // namespace engine::ui
