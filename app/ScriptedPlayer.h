#pragma once

#include <iosfwd>

namespace engine {
class Engine;
}

namespace bingo::app {

// The player of a run without --interactive, so that the start-up can go on: it accepts the terms
// when the consent screen shows and plays as a guest when the login buttons show, each once per run.
// Like a person, it presses a button a frame after it appeared, once the button's label has filled
// (labels fill when they start, in the frame after their window opens). Every press is printed as
// the console's are. Nothing else is touched.
class ScriptedPlayer {
public:
    static constexpr const char* kAcceptButton = "UIRoot/window_policy(Clone)/root/btnAccept";
    static constexpr const char* kGuestButton =
        "UIRoot/window_login_festival(Clone)/root/nodeLoginBtns/btnLoginGuest";

    explicit ScriptedPlayer(std::ostream& out) : out_(out) {}
    // Before each frame.
    void Act(engine::Engine& engine);

private:
    struct Choice {
        const char* path;
        const char* why;
        bool seen = false;  // on screen before this frame
        bool made = false;
    };
    // Presses the button once it has been on screen a frame.
    void Press(engine::Engine& engine, Choice& choice);

    std::ostream& out_;
    Choice accept_{kAcceptButton, "the terms are accepted for the player"};
    Choice guest_{kGuestButton, "the player goes on as a guest"};
};

}  // namespace bingo::app
