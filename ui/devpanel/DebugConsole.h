#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace bingo {

class ViewLoginConfig;

// The developer console of the login screen. In developer builds its "btnLocal" logs in to the
// chosen server (or, with the simulated server, enters the local game) and its "btnConfig" opens the
// developer login panel under the console. Main thread only.
class DebugConsole {
public:
    static constexpr const char* kViewLoginConfigTemplate = "novice/login/prefab/view_login_config";

    // In developer builds, wires the console's "btnLocal" and "btnConfig" and shows `debug`; otherwise
    // (or when either object is missing) does nothing. Wiring the same console again replaces what
    // the last call wired, so one click runs one action.
    static void ShowDebugConsole(engine::GameObject* debug, engine::GameObject* btnGroups);
    // The developer login panel once the console has opened it, else null.
    static std::shared_ptr<ViewLoginConfig> ViewConfig();

    static void ResetForTesting();

private:
    static void OpenViewConfig(engine::GameObject& debug);
};

}  // namespace bingo
