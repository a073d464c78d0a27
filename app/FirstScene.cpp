#include "app/FirstScene.h"

#include "platform/engine/Engine.h"
#include "shell/IEnumeratorTool.h"
#include "shell/Launcher.h"

namespace bingo::app {

void BuildFirstScene(engine::Engine& engine) {
    engine.CreateObject("Launcher").AddComponent<Launcher>();
    // The main-thread queue must step from the first frame: the SDK's install notice reaches the
    // start-up through it.
    engine::GameObject& mainThreadQueue = engine.CreateObject("IEnumeratorTool");
    mainThreadQueue.KeepAcrossLoads();
    mainThreadQueue.AddComponent<IEnumeratorTool>();
}

}  // namespace bingo::app
