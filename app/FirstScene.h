#pragma once

#include <iostream>
#include <ostream>

namespace engine {
class Engine;
}

namespace bingo::app {

// Builds the scene the engine starts with: the shell's launcher and the main-thread queue's component,
// each on an object kept across loads; the UI root "UIRoot" with its canvas scaler, the splash
// "UIRoot/fakeLoading" and the splash background "UIRoot/bgSplash"; the UI camera "UICamera" and the event
// system. Every change of what the UI root shows is written to `screens`.
void BuildFirstScene(engine::Engine& engine, std::ostream& screens = std::cout);

}  // namespace bingo::app
