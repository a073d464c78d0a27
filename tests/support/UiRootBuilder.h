#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace bingo::testing {

// The interface root as the program's first scene makes it: a canvas scaled from the landscape
// design resolution (1920 x 1080, matching the height) and a raycaster, so templates lay out and take
// presses as they do on screen.
engine::GameObject& CreateUiRoot(engine::Engine& engine);

}  // namespace bingo::testing
