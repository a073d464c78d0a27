#pragma once

#include "platform/engine/Component.h"

namespace engine::ui {

// Marks a canvas whose graphics take pointer events: the event system's ray cast only sees graphics
// of canvases that carry one.
class GraphicRaycaster final : public Component {};

}  // namespace engine::ui
