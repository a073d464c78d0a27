/*
 * Act offers the consent button and then the guest button to Press, which clicks either one at
 * most once per run.
 */
#include "app/ScriptedPlayer.h"

#include <ostream>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace bingo::app {

void ScriptedPlayer::Act(engine::Engine& engine) {
    Press(engine, accept_);
    Press(engine, guest_);
}

void ScriptedPlayer::Press(engine::Engine& engine, Choice& choice) {
    if (choice.made) return;
    engine::GameObject* object = engine.FindObject(choice.path);
    auto* button = object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
    // Stores whether the button is there now and returns the previous call's answer, so a button
    // that disappears has to wait a frame again.
    const bool seen = std::exchange(choice.seen, button != nullptr);
    if (button == nullptr || !seen) return;
    out_ << "> click " << choice.path << " (not interactive: " << choice.why << ")\n" << std::flush;
    button->Click();
    choice.made = true;
}

}  // namespace bingo::app
