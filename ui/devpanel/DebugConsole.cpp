/*
 * Shows the debug console in development mode and wires its two buttons. One enters the game,
 * either locally or through a login event; the other opens a login settings view that is created
 * on first use, kept in a static slot and shown again on later presses.
 */
#include "ui/devpanel/DebugConsole.h"

#include <string>

#include "core/BLog.h"
#include "hub/Event.h"
#include "hub/GameBridge.h"
#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Button.h"
#include "ui/devpanel/DebugConsoleWiring.h"
#include "ui/devpanel/ViewLoginConfig.h"

namespace bingo {

namespace {

std::shared_ptr<ViewLoginConfig>& ViewConfigSlot() {
    static std::shared_ptr<ViewLoginConfig> _viewConfig;
    return _viewConfig;
}

engine::ui::Button* ButtonUnder(engine::GameObject& debug, const char* name) {
    engine::GameObject* child = debug.FindChild(name);
    engine::ui::Button* button = child != nullptr ? child->GetComponent<engine::ui::Button>() : nullptr;
    if (button == nullptr) BLog::Warning(std::string("ShowDebugConsole: the console has no button ") + name);
    return button;
}

}  // namespace

void DebugConsole::ShowDebugConsole(engine::GameObject* debug, engine::GameObject* btnGroups) {
    BINGO_MAIN_THREAD_ONLY("DebugConsole");
    if (!GameEntity::Dev() || debug == nullptr || btnGroups == nullptr) return;
    DebugConsoleWiring& wiring = debug->GetOrAddComponent<DebugConsoleWiring>();
    // Starts from empty wiring on each call, so showing the console again does not leave a button
    // with two handlers.
    wiring.Clear();
    // The handlers outlive this call, and either object may be destroyed before a press; the weak
    // handles then give null and that step is skipped.
    engine::Weak<engine::GameObject> debugHandle(debug);
    engine::Weak<engine::GameObject> groupHandle(btnGroups);
    if (engine::ui::Button* local = ButtonUnder(*debug, "btnLocal")) {
        wiring.Wire(*local, [debugHandle, groupHandle] {
            if (GameEntity::IsSimServer()) {
                GameBridge::EnterGameLocal();
                return;
            }
            IntEventSystem::Send(Event::LoginToServer);
            if (engine::GameObject* group = groupHandle.Get()) group->SetActive(false);
            if (engine::GameObject* console = debugHandle.Get()) console->SetActive(false);
        });
    }
    if (engine::ui::Button* config = ButtonUnder(*debug, "btnConfig")) {
        wiring.Wire(*config, [debugHandle] {
            if (engine::GameObject* console = debugHandle.Get()) OpenViewConfig(*console);
        });
    }
    debug->SetActive(true);
}

void DebugConsole::OpenViewConfig(engine::GameObject& debug) {
    std::shared_ptr<ViewLoginConfig>& view = ViewConfigSlot();
    // The slot can hold a view whose object no longer exists; such a view cannot be shown again,
    // so a new one is created in its place.
    if (view && view->Transform() != nullptr) {
        view->Transform()->SetActive(true);
        return;
    }
    view = ViewBase::Create<ViewLoginConfig>(std::string(kViewLoginConfigTemplate));
    if (engine::GameObject* root = view->Transform()) root->SetParent(&debug);
}

std::shared_ptr<ViewLoginConfig> DebugConsole::ViewConfig() { return ViewConfigSlot(); }

void DebugConsole::ResetForTesting() { ViewConfigSlot().reset(); }

}  // namespace bingo
