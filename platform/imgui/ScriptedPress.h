#pragma once

#include <string>

namespace engine::gui {

// A click on a button played as mouse input over three GUI passes: bring the window forward and move
// the pointer over the button, press, release. The library reports the click on the release.
class ScriptedPress {
public:
    struct PointerInput {
        float x = 0, y = 0;
        bool down = false;
        // The window to bring to the front in this pass; empty for none.
        std::string focusWindow;
    };

    void Start(std::string window, float x, float y);
    bool Active() const { return phase_ != Phase::Idle; }
    // The pointer for the coming pass; advances the script by one step.
    PointerInput Next();

    static constexpr int kPasses = 3;

private:
    enum class Phase { Idle, Aim, Down, Up };
    Phase phase_ = Phase::Idle;
    std::string window_;
    float x_ = -1, y_ = -1;
};

}  // namespace engine::gui
