/*
 * Looks for two fixed buttons on each call and clicks each one the first time it is found.
 */
#include "app/ScriptedPlayer.h"

#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace bingo::app {

void ScriptedPlayer::Act(engine::Engine& engine) {
    // A failed Press leaves its flag false, so the search repeats on the next call. The flags are
    // independent: neither button waits for the other.
    if (!accepted_) accepted_ = Press(engine, kAcceptButton, "the terms are accepted for the player");
    if (!choseGuest_) choseGuest_ = Press(engine, kGuestButton, "the player goes on as a guest");
}

bool ScriptedPlayer::Press(engine::Engine& engine, const char* path, const char* why) {
    engine::GameObject* object = engine.FindObject(path);
    auto* button = object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (button == nullptr) return false;
    out_ << "> click " << path << " (not interactive: " << why << ")\n" << std::flush;
    button->Click();
    return true;
}

}  // namespace bingo::app
