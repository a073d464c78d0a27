#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/framework/IGameEntry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace tessaro::framework {

// Runs an app on the framework's module registry: pumps `FrameworkEntry` from the engine's
// notifications and drives a framework game entry when it has one. Its object is kept across scene
// loads. Nothing creates the game entry by default; the launcher then pumps only the modules that
// others registered.
class GameLauncher final : public engine::Component {
public:
    // The full type name of the game entry to create, set on the component by the scene set-up.
    std::string GameEntryTypeName;

    IGameEntry* GameEntry() const { return gameEntry_.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnFocus(bool hasFocus) override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    friend class GameLauncherTestAccess;

    // Creates the entry from the types registered in `bingo::TypeRegistry<IGameEntry>`; each failure
    // is reported on the engine's error console and leaves no entry.
    bool CreateGameEntry(std::string_view typeName);
    // The asset-bundle manager's initialisation is done: create the entry and start the game.
    void OnABMgrInited();

    static engine::Routine WaitOneFrame();

    std::unique_ptr<IGameEntry> gameEntry_;
};

}  // namespace tessaro::framework
