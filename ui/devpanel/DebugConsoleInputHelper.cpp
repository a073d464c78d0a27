/*
 * Relays finished edits of a console input field to one process-wide delegate. On creation the
 * component checks the build and asks the game module, then records itself and listens to the
 * field. Subscribers are looked up at each edit, so they may register before or after the helper
 * exists.
 */
#include "ui/devpanel/DebugConsoleInputHelper.h"

#include "hub/GameBridge.h"
#include "hub/GameEntity.h"
#include "platform/engine/GameObject.h"

namespace bingo {

namespace {

struct Statics {
    Delegate<engine::ui::InputField&, const std::string&> onInputEndEdit;
    engine::Weak<DebugConsoleInputHelper> instance;
};

Statics& State() {
    static Statics statics;
    return statics;
}

}  // namespace

Delegate<engine::ui::InputField&, const std::string&>& DebugConsoleInputHelper::OnInputEndEdit() {
    return State().onInputEndEdit;
}

DebugConsoleInputHelper* DebugConsoleInputHelper::Instance() { return State().instance.Get(); }

void DebugConsoleInputHelper::ResetForTesting() { State() = Statics{}; }

void DebugConsoleInputHelper::OnCreate() {
    // The console is a developer tool: other builds never hand its input to the game module.
    if (!GameEntity::Dev()) return;
    if (!GameBridge::DebugConsoleIsPickedupInput(&GetGameObject())) return;
    // Recorded before the field lookup, so Instance() can return a helper whose inputField is
    // null.
    State().instance = this;
    inputField = GetGameObject().GetComponent<engine::ui::InputField>();
    engine::ui::InputField* field = inputField.Get();
    if (field == nullptr) return;
    // Captures the field weakly and not the helper, so it does not depend on the helper's
    // lifetime.
    field->onEndEdit.AddListener([target = inputField](const std::string& text) {
        engine::ui::InputField* edited = target.Get();
        const auto& subscribers = State().onInputEndEdit;
        if (edited == nullptr || subscribers.Empty()) return;
        subscribers.Invoke(*edited, text);
    });
}

}  // namespace bingo
