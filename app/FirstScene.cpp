#include "app/FirstScene.h"

#include "platform/engine/Engine.h"
#include "shell/Launcher.h"

namespace bingo::app {

void BuildFirstScene(engine::Engine& engine) {
    engine.CreateObject("Launcher").AddComponent<Launcher>();
}

}  // namespace bingo::app
