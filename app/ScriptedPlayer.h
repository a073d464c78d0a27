#pragma once

#include <iosfwd>

namespace engine {
class Engine;
}

namespace bingo::app {

// The player of a run without --interactive, so that the start-up can go on: it accepts the terms
// when the consent screen shows and plays as a guest when the login buttons show, each once per run.
// Every press is printed as the console's are. Nothing else is touched.
class ScriptedPlayer {
public:
    static constexpr const char* kAcceptButton = "UIRoot/window_policy(Clone)/root/btnAccept";
    static constexpr const char* kGuestButton =
        "UIRoot/window_login_festival(Clone)/root/nodeLoginBtns/btnLoginGuest";

    explicit ScriptedPlayer(std::ostream& out) : out_(out) {}
    // Before each frame.
    void Act(engine::Engine& engine);

private:
    // Presses the button when it is on screen; true when it did.
    bool Press(engine::Engine& engine, const char* path, const char* why);

    std::ostream& out_;
    bool accepted_ = false;
    bool choseGuest_ = false;
};

}  // namespace bingo::app
