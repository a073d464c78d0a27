#pragma once

namespace engine {
class Engine;
}

namespace bingo::app {

// Builds the scene the engine starts with: the shell's launcher and the main-thread queue's component,
// each on an object kept across loads.
void BuildFirstScene(engine::Engine& engine);

}  // namespace bingo::app
